// What `sumfall --help` tells a player, from the real program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "setup/Stages.h"
#include "support/program.h"

namespace {

TEST(HelpTest, TheStageOptionListsEveryStageByName) {
  const std::filesystem::path output =
      std::filesystem::path(testing::TempDir()) / ("sumfall-help-" + std::to_string(getpid()) + ".txt");
  const ProgramRun run = RunProgram({SUMFALL_PATH, "--help"}, {}, output);
  std::filesystem::remove(output);
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t from = run.output.find("\n  --stage NAME");
  // The search starts one past the entry's own beginning, or it would find the same line again;
  // the entry ends where the next option begins.
  const size_t to = run.output.find("\n  --", from + 1);
  ASSERT_NE(to, std::string::npos) << run.output;
  // The cut drops the entry's last line end, so it is put back for a name that stands last.
  const std::string entry = run.output.substr(from, to - from) + "\n";
  // With no names the loop below would pass without checking anything.
  ASSERT_FALSE(StageNames().empty());
  for (std::string_view name : StageNames()) {
    const std::string word = std::string(name);
    // A space before and a space or line end after keep a name from being found inside a longer
    // word.
    EXPECT_TRUE(entry.find(" " + word + " ") != std::string::npos ||
                entry.find(" " + word + "\n") != std::string::npos)
        << word << " is not in\n"
        << entry;
  }
}

}  // namespace
