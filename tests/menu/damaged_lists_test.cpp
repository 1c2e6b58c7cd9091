// Every designer-editable list, damaged on a copy of the assets: the scene that reads it refuses to
// be built with one line naming the file, and none of its half-built objects wakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/scenes.h"
#include "platform/os/paths.h"
#include "setup/Lists.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"
#include "support/lists_copy.h"

namespace {

namespace fs = std::filesystem;

struct ListOfScene {
  const char* file;
  const char* scene;
  std::vector<std::string> malformed;  // lines of text that are no entry of this list
  const char* needed = nullptr;        // the start of a line the list cannot do without
};

const std::vector<ListOfScene> kLists{
    {"credits.txt", kMainMenu, {}},
    {"colours.txt", kMainMenu, {"FD0D4E | free", "FD0D4EFF"}},
    {"reminders.txt", kMainMenu, {"snoozeTxt | Later", "titleTxt | Twice"}, "titleTxt"},
    {"shop.txt", kMainMenu, {"ship | skin9 | Nova | lots | coins", "hull | skin9 | Nova | 10 | coins"}},
    // The run's ship wears the trails' looks too, so a damaged look stops both scenes.
    {"shop.txt",
     kMainMenu,
     {"trail | skin5 | Nova | 900 | coins", "trail | skin5 | Nova | 900 | coins | nova | FFFFFFD9 | wide",
      "trail | skin5 | Nova | 900 | coins | ../art/trail2 | FFFFFFD9 | wide",
      "trail | skin5 | Nova | 900 | coins | trail2 | FFFFFF | wide",
      "trail | skin5 | Nova | 900 | coins | trail2 | white | wide",
      "trail | skin5 | Nova | 900 | coins | trail2 | FFFFFFD9 | broad",
      "trail | skin5 | Nova | 900 | coins | trail2 | FFFFFFD9",
      "trail | skin2 | Nova | 900 | coins | trail2 | FFFFFFD9 | wide",
      "ship | skin8 | Nova | 900 | coins | trail2 | FFFFFFD9 | wide"},
     "trail"},
    {"shop.txt",
     kMainGame,
     {"trail | skin5 | Nova | 900 | coins", "trail | skin5 | Nova | 900 | coins | nova | FFFFFFD9 | wide",
      "trail | skin5 | Nova | 900 | coins | trail2 | white | wide",
      "trail | skin5 | Nova | 900 | coins | trail2 | FFFFFFD9 | broad"},
     "trail"},
    {"upgrade_prices.txt", kMainMenu, {"1,500", "-5"}},
    {"upgrades.txt",
     kMainMenu,
     {"Shield | Shield", "SlowMo | Slow Mo | Slows the world.", "Magnet | Magnet | Once more."},
     "SlowMow"},
    {"gate_palette.txt", kMainGame, {"#2EE6A"}},
    {"motivational_words.txt", kMainGame, {}},
    {"words3.txt", kMainGame, {"CATS"}},
    {"words4.txt", kMainGame, {"tree"}},
    {"words5.txt", kMainGame, {"APP1E"}},
    {"words6.txt", kMainGame, {"LET TER"}},
};

class DamagedListsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    copy_ = CopyOfTheLists("sumfall-lists");
    Paths::SetAssetsDir(copy_);
    RegisterScenes();
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(copy_);
  }

  // Yields one case for each way `list` can be damaged.
  template <typename Check>
  void ForEachDamage(const ListOfScene& list, Check check) {
    const fs::path path = copy_ / "lists" / list.file;
    auto write = [&path](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    const std::string shipped = Read(path);
    fs::remove(path);
    check("missing");
    write("# nothing here yet\n\n");
    check("only comments");
    // A file overwritten in part: a stray byte of another encoding and a control character.
    write(shipped + "Caf\xe9 \x01\n");
    check("a line that is not text");
    for (const std::string& line : list.malformed) {
      write(shipped + line + "\n");
      check("a malformed line: " + line);
    }
    if (list.needed) {
      std::string kept;
      std::istringstream in(shipped);
      for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(list.needed)) kept += line + "\n";
      }
      ASSERT_NE(kept, shipped) << list.needed;
      write(kept);
      check(std::string("no line ") + list.needed);
    }
    write(shipped);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path copy_;
};

TEST_F(DamagedListsTest, TheCopiedListsBuildBothScenes) {
  EXPECT_NO_THROW(SceneManager::Open(kMainMenu));
  EXPECT_NO_THROW(SceneManager::Open(kMainGame));
}

TEST_F(DamagedListsTest, EachDamagedListStopsItsSceneWithOneLineNamingTheFile) {
  for (const ListOfScene& list : kLists) {
    ForEachDamage(list, [&](const std::string& harm) {
      SCOPED_TRACE(std::string(list.file) + ", " + harm);
      SceneManager::Close();
      try {
        SceneManager::Open(list.scene);
        ADD_FAILURE() << "the scene was built";
      } catch (const std::runtime_error& e) {
        const std::string line = e.what();
        EXPECT_NE(line.find((copy_ / "lists" / list.file).string()), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      }
      EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    });
  }
}

}  // namespace
