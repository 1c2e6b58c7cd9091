// The bot playing the real program headless, the lines it prints for its runs, and the report of
// whole screens.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

using namespace e2e;

// What a run line names when a hazard, not a box or a boss's hull, ended the run.
bool IsHazard(const std::string& cause) {
  for (const char* kind :
       {"FollowThePlayer", "ElectricChocObstacle", "Lazer", "Fire_Stone_Logic", "SquareObstacle",
        "CircleObstacle", "BlackHoleObstacle", "GeneralObstacleMovment", "planetObstacle"}) {
    if (cause == kind) return true;
  }
  return false;
}

struct RunLine {
  int number = 0;
  std::string seed;
  long frames = 0;
  int score = 0, gates = 0;
  std::string cause;
  bool operator==(const RunLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunLine& r) {
  return out << "run " << r.number << " seed " << r.seed << " frames " << r.frames << " score " << r.score
             << " gates " << r.gates << " cause " << r.cause;
}

// The program's standard output, its run lines read back; anything else on it fails the test.
std::vector<RunLine> PlayHeadless(const std::filesystem::path& dir, const std::string& args) {
  const std::string out = Run(std::string(SUMFALL_PATH) + " --headless --autoplay --data-dir '" +
                              (dir / "data").string() + "' " + args + " 2>/dev/null");
  std::vector<RunLine> runs;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    RunLine r;
    std::string run, seed, frames, score, gates, cause;
    f >> run >> r.number >> seed >> r.seed >> frames >> r.frames >> score >> r.score >> gates >> r.gates >>
        cause >> r.cause;
    EXPECT_TRUE(f && run == "run" && seed == "seed" && frames == "frames" && score == "score" &&
                gates == "gates" && cause == "cause")
        << "not a run line: " << line;
    runs.push_back(r);
  }
  return runs;
}

// "state score P gates G lost L paused U timescale T speed V" as name → value.
std::map<std::string, std::string> ReadState(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::map<std::string, std::string> state;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string kind, name, value;
    if (!(f >> kind) || kind != "state") continue;
    while (f >> name >> value) state[name] = value;
  }
  return state;
}

std::string SceneOf(const std::filesystem::path& report) {
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("scene ", 0) == 0) return line.substr(6);
  }
  return {};
}

// The sum under the crash picture of the summary, with the wrong answer taken: "2+1 = 9".
std::string CrashSum(const std::filesystem::path& report) {
  for (const Text& t : ReadTexts(report)) {
    if (t.path.find("/CaptureCaption/Equations/") != std::string::npos) return t.text;
  }
  return {};
}

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  std::filesystem::path Fresh(const std::string& name) {
    std::filesystem::create_directories(dir / name);
    return dir / name;
  }
  std::filesystem::path dir;
};

// The first boss comes at 10 gates, and its fight outlasts the session. Until then a bot that never
// hesitates never takes a wrong box or fails a word on any seed (it reads every row and grid right),
// and on nearly every seed it also gets past every obstacle and shock to the boss.
TEST_F(AutoplayTest, TheBotReadsEveryRowOfTwentySeedsAndMostMeetTheFirstBoss) {
  int reached = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto here = Fresh("seed" + std::to_string(seed));
    const auto runs = PlayHeadless(here, "--seed " + std::to_string(seed) +
                                             " --autoplay-reaction 0 --frames 4500 --report '" +
                                             (here / "report.txt").string() + "'");
    ASSERT_FALSE(runs.empty());  // a run lost early is followed by another
    const auto state = ReadState(here / "report.txt");
    EXPECT_NE(runs[0].cause, "Box");
    if (runs[0].cause == "frames") {
      EXPECT_EQ(runs[0].gates, 10);
      EXPECT_EQ(state.at("gates"), "10");
      ++reached;
    } else {
      EXPECT_TRUE(IsHazard(runs[0].cause)) << runs[0].cause << ": only a hazard may end a run";
    }
    // Every word is spelled: a failed one would cost ten points a block, which no row gives back.
    EXPECT_GT(runs[0].score, 10 * runs[0].gates - 1);
  }
  EXPECT_GE(reached, 18) << "of 20 seeds";
}

// A person's reaction time costs the bot gates, but it still reads the rows and gets on: over the
// same seeds it passes fewer gates than a bot that never hesitates, and at least a few on each.
TEST_F(AutoplayTest, ABotWithAPersonsReactionPlaysWorseThanAPerfectOneButStillPlays) {
  constexpr int kSeeds = 10;
  int gates[2] = {0, 0};
  const char* reactions[2] = {"0", "250"};
  for (int r = 0; r < 2; ++r) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(std::string("reaction ") + reactions[r] + " ms, seed " + std::to_string(seed));
      const auto here = Fresh(std::string("r") + reactions[r] + "-" + std::to_string(seed));
      const auto runs = PlayHeadless(here, "--seed " + std::to_string(seed) + " --runs 1 --frames 6000" +
                                               " --autoplay-reaction " + reactions[r]);
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_NE(runs[0].cause, "wrong-box") << "it reads every row it meets";
      if (r == 1) {
        EXPECT_GE(runs[0].gates, 3);
      }
      gates[r] += runs[0].gates;
    }
  }
  EXPECT_LT(gates[1], gates[0]);
}

// Score and cause do not tell seeds apart yet, so the crash pictures' sums are compared too: the
// last run's, which the session's report shows at its end.
// Three runs: by the fourth, the experience saved by the first ones raises the player's level, and
// with it the speed and the multiplier, which a run alone from a fresh folder does not have.
TEST_F(AutoplayTest, EachRunOfASessionPlaysAgainAloneFromItsLine) {
  const auto session = Fresh("session");
  const auto runs = PlayHeadless(session, "--seed 1 --runs 3 --autoplay-miss 3 --frames 100000 --report '" +
                                              (session / "report.txt").string() + "'");
  ASSERT_EQ(runs.size(), 3u);
  std::string aloneCrash;
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(::testing::PrintToString(runs[i]));
    EXPECT_EQ(runs[i].number, static_cast<int>(i + 1));
    // It misses at its third answer row, unless a hazard gets it first; letter rows it spells on the
    // way count as gates too.
    EXPECT_TRUE(runs[i].cause == "Box" || IsHazard(runs[i].cause)) << runs[i].cause;
    if (runs[i].cause == "Box") {
      EXPECT_GE(runs[i].gates, 2) << "the bot missed at its third row";
    }
    for (size_t j = 0; j < i; ++j) EXPECT_NE(runs[i].seed, runs[j].seed) << "every run has a seed of its own";
    const auto here = Fresh("alone" + std::to_string(i));
    const auto alone =
        PlayHeadless(here, "--seed " + runs[i].seed + " --runs 1 --autoplay-miss 3 --report '" +
                               (here / "report.txt").string() + "'");
    ASSERT_EQ(alone.size(), 1u);
    RunLine expected = runs[i];
    expected.number = 1;
    EXPECT_EQ(alone[0], expected);
    aloneCrash = CrashSum(here / "report.txt");
  }
  EXPECT_EQ(runs[0].seed, "1") << "the first run plays on the session's seed";
  EXPECT_FALSE(aloneCrash.empty());
  EXPECT_EQ(CrashSum(session / "report.txt"), aloneCrash);
}

TEST_F(AutoplayTest, ARunCutShortByTheFramesLimitIsPrintedWithCauseFrames) {
  const auto runs = PlayHeadless(Fresh("short"), "--seed 4 --runs 5 --autoplay-miss 3 --frames 2000");
  ASSERT_EQ(runs.size(), 3u) << "two runs of about 900 frames, and the third cut short";
  EXPECT_EQ(runs[0].cause, "Box");
  EXPECT_EQ(runs[1].cause, "Box");
  EXPECT_EQ(runs[2].cause, "frames");
  EXPECT_GT(runs[2].frames, 0);
  EXPECT_LT(runs[0].frames + runs[1].frames + runs[2].frames, 2000)
      << "the summaries between runs are not counted";
}

// Drawn off screen, so that the texts are where their ink is. A first death unlocks a colour, so
// the toast of it shows too.
TEST_F(AutoplayTest, TheSummaryReportListsItsButtonsAsTappableAndNoTextsOverEachOther) {
  const auto report = Fresh("summary") / "report.txt";
  const auto runs =
      PlayHeadless(dir / "summary", "--seed 4 --runs 1 --autoplay-miss 1 --report '" + report.string() +
                                        "' --screenshot '" + (dir / "summary" / "shot.png").string() + "'");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].cause, "Box");
  EXPECT_EQ(SceneOf(report), "MainGame");
  EXPECT_EQ(ReadState(report).at("lost"), "1");
  const auto buttons = ReadButtons(report);
  for (const char* path : {"Canvas/Panels/LosePanel/Card/Retry", "Canvas/Panels/LosePanel/Card/Share"}) {
    ASSERT_TRUE(buttons.count(path)) << path;
    EXPECT_EQ(buttons.at(path).state, "on") << path;
  }
  EXPECT_FALSE(buttons.count("Canvas/HUD/PauseButton")) << "no pause on the summary";
  EXPECT_FALSE(buttons.count("Canvas/Panels/SecondChancePanel/Card/NoThanks"));
  const auto texts = ReadTexts(report);
  EXPECT_GE(texts.size(), 5u);
  for (const std::string& overlap : Overlapping(texts, 960)) ADD_FAILURE() << overlap;
}

// A button is tapped where the report says it is, and the next report tells the state it led to.
TEST_F(AutoplayTest, AButtonTappedWhereTheReportPlacesItDoesItsJob) {
  const auto waiting = Fresh("waiting");
  Game first({"--scene", "MainGame", "--headless", "--seed", "3", "--frames", "20", "--report",
              (waiting / "report.txt").string(), "--data-dir", (waiting / "data").string()});
  ASSERT_EQ(first.Wait(60), 0);
  const auto before = ReadButtons(waiting / "report.txt");
  ASSERT_TRUE(before.count("Canvas/HUD/PauseButton"));
  const ButtonLine pause = before.at("Canvas/HUD/PauseButton");
  EXPECT_EQ(pause.state, "on");
  EXPECT_EQ(ReadState(waiting / "report.txt").at("paused"), "0");

  const auto paused = Fresh("paused");
  const std::string x = std::to_string((pause.x + pause.w / 2) / 540),
                    y = std::to_string((pause.y + pause.h / 2) / 960);
  std::ofstream(paused / "tap.txt") << "20 began " << x << ' ' << y << "\n21 ended " << x << ' ' << y << "\n";
  Game second({"--scene", "MainGame", "--headless", "--seed", "3", "--frames", "40", "--replay",
               (paused / "tap.txt").string(), "--report", (paused / "report.txt").string(), "--data-dir",
               (paused / "data").string()});
  ASSERT_EQ(second.Wait(60), 0);
  const auto state = ReadState(paused / "report.txt");
  EXPECT_EQ(state.at("paused"), "1");
  EXPECT_EQ(state.at("timescale"), "0");
  const auto after = ReadButtons(paused / "report.txt");
  EXPECT_EQ(after.at("Canvas/HUD/PauseButton").state, "off") << "under the pause panel";
}

}  // namespace
