// What a player sees of a start: a run of its own each time, and a quiet terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "e2e/harness.h"

namespace {

using namespace e2e;

// A file that cannot be opened gives an empty list instead of a failure here, so callers notice it
// only through what they then look for in the lines. Line ends are dropped, and a last line
// without one still counts.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LaunchTest, GamesStartedTogetherPlayDifferentRuns) {
  const auto dir = TempDir("seeds");
  // Started in the same moment, as a player double-clicking twice would; the seeds are logged.
  std::vector<std::unique_ptr<Game>> games;
  // Every game is started before the first is waited for; waiting inside this loop would run them
  // one after another and no longer test starts that coincide. Each has its own data folder and
  // error file, so a logged seed can be matched to its game.
  for (int i = 0; i < 3; ++i) {
    const auto data = dir / ("data" + std::to_string(i));
    games.push_back(std::make_unique<Game>(
        std::vector<std::string>{"--headless", "--frames", "1", "--data-dir", data.string()},
        std::vector<std::string>{"DISPLAY="}, dir / ("errors" + std::to_string(i) + ".txt")));
  }
  // A set drops duplicates: two games logging the same seed line would leave two entries or fewer,
  // and the final count of 3 would fail.
  std::set<std::string> seeds;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(games[i]->Wait(60), 0);
    const auto lines = Lines(dir / ("errors" + std::to_string(i) + ".txt"));
    const auto seed = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("Random seed: ", 0) == 0; });
    // This has to stop the test, since the next line dereferences the iterator.
    ASSERT_NE(seed, lines.end()) << "every run logs its seed";
    seeds.insert(*seed);
  }
  EXPECT_EQ(seeds.size(), 3u);
}

TEST(LaunchTest, ASoundCardThatCannotBeOpenedIsOneLineOnTheTerminal) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("quiet");
  // A device that does not exist fails the way a missing sound card does, on any machine.
  Game game({"--frames", "90", "--window", "270x480", "--data-dir", (dir / "data").string()},
            {"AUDIODEV=sumfall-no-such-device"}, dir / "errors.txt");
  ASSERT_EQ(game.Wait(60), 0);
  const auto lines = Lines(dir / "errors.txt");
  // A result of 0 means the line starts with the prefix; npos, or the same words further along,
  // passes.
  for (const std::string& line : lines)
    EXPECT_NE(line.rfind("ALSA lib", 0), 0u) << "alsa-lib's own error reached the terminal: " << line;
  const auto aboutSound = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("audio") != std::string::npos || l.find("sound") != std::string::npos;
  });
  EXPECT_LE(aboutSound, 1) << "one line says why the game is silent";
}

// What the program says and returns, with its standard error as one text.
struct Said {
  // The tests below expect 0 for a finished session, 1 for an output that could not be written and
  // 2 for a refused command line.
  int status;
  std::string errors;
};

// The error file is read only after the game has ended. Each line gets its newline back, even an
// unterminated last one, so counting newlines in `errors` counts lines.
Said Launch(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  Game game(args, {"DISPLAY="}, dir / "errors.txt");
  const int status = game.Wait(60);
  std::string errors;
  for (const std::string& line : Lines(dir / "errors.txt")) errors += line + "\n";
  return {status, errors};
}

TEST(LaunchTest, ACommandLineThatCannotMeanWhatItSaysIsRefusedWithOneLine) {
  const auto dir = TempDir("refused");
  std::filesystem::create_directories(dir / "folder");
  // One byte past 64 MB: 64 * 1,048,576 + 1 = 67,108,865. The unnamed stream closes at the end of
  // this statement, so the file is complete before any game opens it.
  std::ofstream(dir / "huge.txt") << std::string((64u << 20) + 1, '#');
  // The window cases go just past the 8192 limit on a side and up to the largest 32-bit int, where
  // multiplying the sides would overflow an int. /dev/zero opens like a file but never ends, so it
  // must be refused without being read through.
  const struct {
    std::vector<std::string> args;
    // A fragment looked for anywhere in the error text, not the whole message.
    std::string said;
  } cases[] = {
      {{"--record", "--stats"}, "--record needs a file"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--window", "8193x9000"}, "--window needs a size"},
      {{"--window", "2147483647x2147483647"}, "--window needs a size"},
      {{"--replay", (dir / "folder").string()}, "is not a file that can be read"},
      {{"--replay", "/dev/zero"}, "is not a file that can be read"},
      {{"--replay", (dir / "huge.txt").string()}, "is larger than a replay can be (64 MB)"},
      {{"--runs", "3"}, "need --autoplay"},
      {{"--autoplay-reaction", "0"}, "need --autoplay"},
      {{"--autoplay", "--autoplay-reaction", "-250"},
       "--autoplay-reaction needs a whole number of milliseconds"},
      {{"--autoplay", "--autoplay-reaction", "soon"},
       "--autoplay-reaction needs a whole number of milliseconds"},
      {{"--autoplay", "--autoplay-reaction", "5001"},
       "--autoplay-reaction needs a whole number of milliseconds"},
      {{"--autoplay", "--autoplay-reaction"}, "--autoplay-reaction needs a number of milliseconds"},
      {{"--report-every", "60"}, "--report-every needs --report FILE"},
      {{"--report-every", "0"}, "--report-every needs a whole number of frames from 1"},
  };
  for (const auto& c : cases) {
    // Every case needs at least two arguments, because the trace reads the second unchecked.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Said said = Launch(dir, c.args);
    EXPECT_EQ(said.status, 2);
    EXPECT_NE(said.errors.find(c.said), std::string::npos) << said.errors;
    EXPECT_EQ(std::count(said.errors.begin(), said.errors.end(), '\n'), 1) << said.errors;
  }
}

// A full disk when the files of a session are written at its end: the program says so and fails.
TEST(LaunchTest, OutputsThatCannotBeWrittenFailTheSessionWithOneLine) {
  const auto dir = TempDir("outputs");
  // /dev/full opens normally and fails on writing with "no space left", so these cases reach the
  // write itself, not just the opening.
  const struct {
    const char* option;
    const char* said;
  } cases[] = {
      {"--report", "cannot write the report /dev/full"},
      {"--record", "cannot write the recording /dev/full"},
      {"--screenshot", "cannot write the screenshot /dev/full"},
  };
  // One touch at frame 2, halfway across and 0.8 of the way down, falls within the five frames
  // played and gives the recording some input to hold.
  std::ofstream(dir / "touch.txt") << "2 began 0.5 0.8\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const Said said = Launch(dir, {"--headless", "--frames", "5", "--replay", (dir / "touch.txt").string(),
                                   c.option, "/dev/full", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(said.status, 1);
    EXPECT_NE(said.errors.find(c.said), std::string::npos) << said.errors;
  }
}

// The largest window there is: the crash picture of the final loss is made at that size too.
TEST(LaunchTest, AWindowAtTheLimitPlaysARunToItsCrashPicture) {
  const auto dir = TempDir("limit");
  // No frame count is given: the session ends because --runs 1 stops it after one run, which the
  // autoplayer's early miss keeps short.
  const Said said = Launch(dir, {"--headless", "--window", "8192x8192", "--autoplay", "--autoplay-miss", "1",
                                 "--runs", "1", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(said.status, 0) << said.errors;
}

}  // namespace
