// What a player sees of a start: a run of its own each time, and a quiet terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "e2e/harness.h"

namespace {

using namespace e2e;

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
  for (int i = 0; i < 3; ++i) {
    const auto data = dir / ("data" + std::to_string(i));
    games.push_back(std::make_unique<Game>(
        std::vector<std::string>{"--headless", "--frames", "1", "--data-dir", data.string()},
        std::vector<std::string>{"DISPLAY="}, dir / ("errors" + std::to_string(i) + ".txt")));
  }
  std::set<std::string> seeds;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(games[i]->Wait(60), 0);
    const auto lines = Lines(dir / ("errors" + std::to_string(i) + ".txt"));
    const auto seed = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("Random seed: ", 0) == 0; });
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
  for (const std::string& line : lines)
    EXPECT_NE(line.rfind("ALSA lib", 0), 0u) << "alsa-lib's own error reached the terminal: " << line;
  const auto aboutSound = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("audio") != std::string::npos || l.find("sound") != std::string::npos;
  });
  EXPECT_LE(aboutSound, 1) << "one line says why the game is silent";
}

}  // namespace
