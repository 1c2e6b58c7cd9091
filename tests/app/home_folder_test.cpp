// Where the real program keeps its files when HOME is not set: in the home folder the password
// database gives (a stand-in for it is preloaded), and nowhere at all when that has none either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program.h"

namespace {

namespace fs = std::filesystem;

class HomeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / ("sumfall-home-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "bin" / "systemctl") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root_ / "bin" / "systemctl", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The program in an empty working folder, with no HOME and no XDG folders; `passwdHome` is the
  // home folder the password database gives, none when empty.
  ProgramRun Sumfall(std::vector<std::string> args, const std::string& passwdHome) {
    args.insert(args.begin(), SUMFALL_PATH);
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The sanitizers' runtime otherwise insists on being loaded before anything preloaded.
    const std::string asanOptions = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    return RunProgram(args,
                      {{"HOME", std::nullopt},
                       {"XDG_DATA_HOME", std::nullopt},
                       {"XDG_CONFIG_HOME", std::nullopt},
                       {"XDG_CACHE_HOME", std::nullopt},
                       {"PATH", (root_ / "bin").string() + ":/usr/bin:/bin"},
                       {"LD_PRELOAD", fake_passwd_PATH},
                       {"ASAN_OPTIONS", asanOptions},
                       {"FAKE_PASSWD_HOME", passwdHome.empty() ? std::nullopt : std::optional(passwdHome)}},
                      root_ / "output.txt", root_ / "work");
  }

  // Everything under `dir`, as paths relative to it.
  static std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).string());
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path root_;
};

TEST_F(HomeFolderTest, WithoutHomeTheSavesAndTheTimerGoToTheUsersHomeFolder) {
  const fs::path home = root_ / "home";
  const ProgramRun game = Sumfall({"--headless", "--frames", "1"}, home.string());
  ASSERT_EQ(game.status, 0) << game.output;
  const fs::path data = home / ".local" / "share" / "sumfall";
  for (const char* file : {"prefs.sqlite3", "reminders.sqlite3", "leaderboard.sqlite3", "sumfall.log"})
    EXPECT_TRUE(fs::exists(data / file)) << file << "\n" << game.output;
  const ProgramRun install = Sumfall({"--install-reminders"}, home.string());
  ASSERT_EQ(install.status, 0) << install.output;
  EXPECT_TRUE(fs::exists(home / ".config" / "systemd" / "user" / "sumfall-reminders.timer"));
  EXPECT_EQ(Files(root_ / "work"), std::vector<std::string>{});
}

// Each says so in one line; the game plays on, and nothing is written anywhere.
TEST_F(HomeFolderTest, WithNoHomeFolderAtAllNothingIsKeptAndOneLineSaysSo) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const std::string why = "sumfall: HOME is not set and the password database gives no home folder";
  const Case cases[] = {
      {{"--headless", "--frames", "1"}, 0, why + "; playing without saving\n"},
      {{"--deliver-reminders"}, 0, why + ", so no reminders are kept to show\n"},
      {{"--install-reminders"}, 1, why + ", so there is no folder for the timer\n"},
      {{"--uninstall-reminders"}, 1, why + ", so there is no folder to find the timer in\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ProgramRun run = Sumfall(c.args, "");
    EXPECT_EQ(run.status, c.status) << run.output;
    const size_t at = run.output.find(c.says);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("sumfall: ", at + 1), std::string::npos) << run.output;
    EXPECT_EQ(Files(root_), (std::vector<std::string>{"bin/systemctl", "output.txt"}));
  }
}

}  // namespace
