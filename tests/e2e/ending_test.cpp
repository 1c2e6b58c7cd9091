// The real program in a window, ended from outside while a value waits for the disk: it ends within
// seconds, says what it could not save, and leaves its data folder to the next copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "e2e/harness.h"

namespace {

using namespace e2e;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Another program's write transaction on the preference file, held until this goes: the game's
// writes fail and wait in memory meanwhile.
class HeldWrite {
 public:
  explicit HeldWrite(const std::filesystem::path& file)
      : file_(file), sqlite_(popen(("sqlite3 '" + file.string() + "' >/dev/null 2>&1").c_str(), "w")) {
    if (!sqlite_) return;
    // It waits out the checks that look for its lock, which take the same lock for a moment.
    std::fputs(".timeout 10000\nBEGIN IMMEDIATE;\n", sqlite_);
    std::fflush(sqlite_);
  }
  ~HeldWrite() {
    if (!sqlite_) return;
    std::fputs("ROLLBACK;\n", sqlite_);
    pclose(sqlite_);
  }
  HeldWrite(const HeldWrite&) = delete;
  HeldWrite& operator=(const HeldWrite&) = delete;

  bool held() const {
    return sqlite_ &&
           Run("sqlite3 '" + file_.string() + "' 'BEGIN IMMEDIATE; ROLLBACK;' 2>&1").find("locked") !=
               std::string::npos;
  }

 private:
  std::filesystem::path file_;
  FILE* sqlite_;
};

struct Ending {
  const char* how;
  std::function<int(Game&, const std::string& window)> end;
  int status;
  const char* said;  // a line the log must hold about how it ended; empty when it ends the usual way
};

TEST(EndingTest, AGameEndedFromOutsideSavesWhatItCanAndFreesItsDataFolder) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const Ending endings[] = {
      {"its connection to the X server is killed",
       [](Game& game, const std::string& window) {
         e2e::Run("xdotool windowkill " + window);
         return game.Wait(20);
       },
       1, "Lost the connection to the display"},
      {"it is sent SIGTERM", [](Game& game, const std::string&) { return game.Stop(20); }, 0, ""},
  };
  int n = 0;
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.how);
    const auto dir = TempDir("ending" + std::to_string(n++));
    const auto data = dir / "data";
    {
      Game first({"--headless", "--frames", "1", "--data-dir", data.string()});
      ASSERT_EQ(first.Wait(60), 0) << "the first launch makes the saves";
    }
    {
      HeldWrite held(data / "prefs.sqlite3");
      ASSERT_TRUE(WaitFor([&] { return held.held(); }));
      Game game({"--data-dir", data.string()});
      const std::string window = FindWindow(30);
      ASSERT_FALSE(window.empty());
      // M switches the music off or on, which the game writes at once.
      ASSERT_TRUE(WaitFor([&] {
        PressKey(window, "m");
        return Read(data / "sumfall.log").find("prefs: cannot save") != std::string::npos;
      }));
      EXPECT_EQ(ending.end(game, window), ending.status) << "the game ends by itself, in seconds";
      const std::string log = Read(data / "sumfall.log");
      EXPECT_NE(log.find(ending.said), std::string::npos) << log;
      EXPECT_NE(log.find("values not saved to " + (data / "prefs.sqlite3").string()), std::string::npos)
          << "it tries once more and says what it could not save\n"
          << log;
    }
    Game next({"--scene", "MainGame", "--headless", "--autoplay", "--autoplay-miss", "1", "--runs", "1",
               "--seed", "4", "--data-dir", data.string()},
              {}, dir / "next.err");
    EXPECT_EQ(next.Wait(60), 0);
    EXPECT_EQ(Read(dir / "next.err").find("another copy"), std::string::npos) << "the folder is free again";
    EXPECT_EQ(e2e::Run("sqlite3 '" + (data / "prefs.sqlite3").string() +
                       "' \"select value from prefs where key = 'totDeaths'\""),
              "1\n")
        << "the next launch saves";
  }
}

}  // namespace
