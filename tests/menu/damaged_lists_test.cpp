// Every designer-editable list, damaged on a copy of the assets: the scene that reads it refuses to
// be built with one line naming the file, and none of its half-built objects wakes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/scenes.h"
#include "setup/Lists.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

struct ListOfScene {
  const char* file;
  const char* scene;
  const char* malformed;  // a line of text that is no entry of this list; none where any text is one
};

const std::vector<ListOfScene> kLists{
    {"credits.txt", kMainMenu, nullptr},
    {"colours.txt", kMainMenu, "FD0D4E | free"},
    {"reminders.txt", kMainMenu, "snoozeTxt | Later"},
    {"shop.txt", kMainMenu, "ship | skin9 | Nova | lots | coins"},
    {"upgrade_prices.txt", kMainMenu, "1,500"},
    {"upgrades.txt", kMainMenu, "Shield | Shield"},
    {"gate_palette.txt", kMainGame, "#2EE6A"},
    {"motivational_words.txt", kMainGame, nullptr},
    {"words3.txt", kMainGame, "CATS"},
    {"words4.txt", kMainGame, "tree"},
    {"words5.txt", kMainGame, "APP1E"},
    {"words6.txt", kMainGame, "LET TER"},
};

enum class Harm { Missing, Empty, NotText, Malformed };

const char* NameOf(Harm h) {
  switch (h) {
    case Harm::Missing:
      return "missing";
    case Harm::Empty:
      return "only comments";
    case Harm::NotText:
      return "a line that is not text";
    case Harm::Malformed:
      return "a malformed line";
  }
  return "";
}

class DamagedListsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    copy_ = fs::temp_directory_path() / ("sumfall-lists-" + std::to_string(getpid()));
    fs::remove_all(copy_);
    fs::create_directories(copy_);
    fs::copy(fs::path(SUMFALL_SOURCE_ASSETS_DIR) / "lists", copy_ / "lists");
    Paths::SetAssetsDir(copy_);
    RegisterScenes();
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(copy_);
  }

  void Restore(const char* file) {
    fs::copy_file(fs::path(SUMFALL_SOURCE_ASSETS_DIR) / "lists" / file, copy_ / "lists" / file,
                  fs::copy_options::overwrite_existing);
  }

  void Damage(const char* file, Harm harm, const char* malformed) {
    const fs::path path = copy_ / "lists" / file;
    if (harm == Harm::Missing) fs::remove(path);
    if (harm == Harm::Empty) std::ofstream(path) << "# nothing here yet\n\n";
    // A file overwritten in part: a stray byte of another encoding and a control character.
    if (harm == Harm::NotText) std::ofstream(path, std::ios::app) << "Caf\xe9 \x01\n";
    if (harm == Harm::Malformed) std::ofstream(path, std::ios::app) << malformed << "\n";
  }

  fs::path copy_;
};

TEST_F(DamagedListsTest, TheCopiedListsBuildBothScenes) {
  EXPECT_NO_THROW(SceneManager::Open(kMainMenu));
  EXPECT_NO_THROW(SceneManager::Open(kMainGame));
}

TEST_F(DamagedListsTest, EachDamagedListStopsItsSceneWithOneLineNamingTheFile) {
  for (const ListOfScene& list : kLists) {
    for (Harm harm : {Harm::Missing, Harm::Empty, Harm::NotText, Harm::Malformed}) {
      if (harm == Harm::Malformed && !list.malformed) continue;
      SCOPED_TRACE(std::string(list.file) + ", " + NameOf(harm));
      SceneManager::Close();
      Damage(list.file, harm, list.malformed);
      try {
        SceneManager::Open(list.scene);
        ADD_FAILURE() << "the scene was built";
      } catch (const std::runtime_error& e) {
        const std::string line = e.what();
        EXPECT_NE(line.find((copy_ / "lists" / list.file).string()), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      }
      EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
      Restore(list.file);
    }
  }
}

}  // namespace
