// The real program, installed the way a player's would be (PREFIX/bin/sumfall beside
// PREFIX/share/sumfall) with one list damaged: it stops with status 1 and one line naming the file,
// whether the menu reads the list at start or the game scene reads it when PLAY is tapped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program.h"

namespace {

namespace fs = std::filesystem;

class DamagedListsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::path(testing::TempDir()) / ("sumfall-prefix-" + std::to_string(getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(prefix_ / "share");
    std::error_code linked;
    fs::create_hard_link(SUMFALL_PATH, prefix_ / "bin" / "sumfall", linked);
    if (linked) fs::copy_file(SUMFALL_PATH, prefix_ / "bin" / "sumfall");
    fs::copy(SUMFALL_BUILT_ASSETS_DIR, prefix_ / "share" / "sumfall", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(prefix_); }

  fs::path List(const char* file) const { return prefix_ / "share" / "sumfall" / "lists" / file; }

  ProgramRun Sumfall(std::vector<std::string> args) {
    args.insert(args.begin(), (prefix_ / "bin" / "sumfall").string());
    for (const char* a : {"--headless", "--data-dir"}) args.emplace_back(a);
    args.push_back((prefix_ / "data").string());
    return RunProgram(args, {}, prefix_ / "output.txt");
  }

  static std::vector<std::string> Refusals(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("sumfall:") || line.find("terminate") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  fs::path prefix_;
};

TEST_F(DamagedListsProgramTest, TheInstalledCopyRunsOnItsOwnLists) {
  const ProgramRun run = Sumfall({"--frames", "5"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Refusals(run.output).empty()) << run.output;
}

TEST_F(DamagedListsProgramTest, ADamagedListStopsTheProgramWithOneLineNamingIt) {
  struct Case {
    const char* file;
    std::vector<std::string> args;  // the bot taps PLAY on the menu's first frames
  };
  for (const Case& c : std::vector<Case>{{"credits.txt", {"--frames", "5"}},
                                         {"upgrades.txt", {"--frames", "5"}},
                                         {"words3.txt", {"--autoplay", "--frames", "600"}}}) {
    SCOPED_TRACE(c.file);
    const fs::path list = List(c.file);
    const fs::path kept = prefix_ / "kept.txt";
    fs::rename(list, kept);
    const ProgramRun run = Sumfall(c.args);
    EXPECT_EQ(run.status, 1) << run.output;
    const auto refusals = Refusals(run.output);
    ASSERT_EQ(refusals.size(), 1u) << run.output;
    EXPECT_NE(refusals[0].find(list.string()), std::string::npos) << refusals[0];
    fs::rename(kept, list);
  }
}

}  // namespace
