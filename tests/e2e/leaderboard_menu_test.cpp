// The leaderboard in the menu of the real game: a board filled by playing, opened by a real click
// on its button in a real window, switched to another period; and a shared server that is not
// there, which the game plays on without and tells of once. The screenshots stay in menu-screens/
// beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace {

using namespace e2e;

// Window pixels at 540 x 960 of the home page's leaderboard button, the greeting's close button, and
// the view's tabs.
constexpr int kButtonX = 480, kButtonY = 830;
constexpr int kGreetingCloseX = 465, kGreetingCloseY = 305;
constexpr int kTodayX = 127, kTabY = 230;
constexpr Pixel kViolet{0.31f, 0.22f, 0.77f};  // the player's own row and the chosen tab
constexpr Pixel kAlertPink{1.0f, 0.18f, 0.39f};

std::vector<std::string> LogLines(const std::filesystem::path& data) {
  std::ifstream in(data / "sumfall.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

// The texts of the report under `prefix`, as shown (without the report's leading space).
std::vector<std::string> TextsUnder(const std::vector<Text>& texts, const std::string& prefix) {
  std::vector<std::string> out;
  for (const Text& t : texts) {
    if (t.path.rfind(prefix, 0) == 0) out.push_back(t.text.substr(1));
  }
  return out;
}

class LeaderboardMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // The game in a window on the test's data folder, until a window shows.
  std::unique_ptr<Game> Launch(std::vector<std::string> args) {
    args.insert(args.end(), {"--window", "540x960", "--seed", "5", "--data-dir", (dir / "data").string(),
                             "--report", (dir / "report.txt").string()});
    auto game = std::make_unique<Game>(args, std::vector<std::string>{"SDL_AUDIODRIVER=dummy"});
    window = FindWindow(20);
    area = window.empty() ? std::nullopt : WindowArea(window);
    return game;
  }
  int Shows(int x, int y, int w, int h, Pixel colour, float tolerance) const {
    const auto screen = Image::Screen();
    return screen ? screen->CountNear(area->x + x, area->y + y, w, h, colour, tolerance) : 0;
  }
  bool HomeShows() const { return Shows(60, 868, 420, 32, {0.561f, 0.639f, 0.851f}, 0.08f) > 300; }
  void Shot(const std::string& name) const {
    const auto screen = Image::Screen();
    ASSERT_TRUE(screen);
    screen->SavePNG(ScreensFolder("menu-screens") / ("window-leaderboard-" + name + ".png"));
  }

  std::filesystem::path dir;
  std::string window;
  std::optional<Area> area;
};

TEST_F(LeaderboardMenuTest, TheBoardFilledByPlayingOpensFromItsButtonAndSwitchesPeriods) {
  // Four players, each a run on the same folder: a wrong box at a later row scores more. Ada plays
  // twice, and her second, lower score does not replace her best.
  struct Play {
    const char* player;
    const char* missAtRow;
  };
  for (const Play p :
       {Play{"Bea", "4"}, Play{"Ada", "3"}, Play{"Cy", "2"}, Play{"Dan", "1"}, Play{"Ada", "1"}}) {
    Game run({"--headless", "--autoplay", "--runs", "1", "--autoplay-miss", p.missAtRow, "--seed", "3",
              "--player-name", p.player, "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.Wait(60), 0) << p.player;
  }
  auto game = Launch({"--player-name", "Ada"});
  ASSERT_TRUE(area) << "no window came up";
  ASSERT_TRUE(WaitFor([&] { return HomeShows(); })) << "the home page";
  Click(window, kButtonX, kButtonY);
  // The player's own row, lit among the others.
  ASSERT_TRUE(WaitFor([&] { return Shows(65, 270, 410, 460, kViolet, 0.12f) > 2000; })) << "the board's rows";
  Shot("all-time");
  Click(window, kTodayX, kTabY);
  ASSERT_TRUE(WaitFor([&] {
    return Shows(65, 210, 130, 40, kViolet, 0.15f) > 1500 && Shows(65, 270, 410, 460, kViolet, 0.12f) > 2000;
  })) << "today's board";
  Shot("today");
  ASSERT_EQ(game->Stop(20), 0);

  const auto texts = ReadTexts(dir / "report.txt");
  const std::vector<std::string> shown = TextsUnder(texts, "Canvas/Popups/Leaderboard/Card/");
  const std::vector<std::string> expected{"LEADERBOARD",
                                          "TODAY",
                                          "THIS WEEK",
                                          "ALL TIME",
                                          "#1",
                                          "Bea",
                                          "85",
                                          "#2",
                                          "Ada",
                                          "59",
                                          "#3",
                                          "Cy",
                                          "34",
                                          "#4",
                                          "Dan",
                                          "9",
                                          "You: #2, best 59",
                                          "Sign out"};
  EXPECT_EQ(shown, expected);
  std::vector<Text> board;
  for (const Text& t : texts) {
    if (t.path.rfind("Canvas/Popups/Leaderboard", 0) == 0) board.push_back(t);
  }
  for (const std::string& overlap : Overlapping(board, 960)) ADD_FAILURE() << overlap;
}

// Names past ASCII: drawn as written where the faces have the letters, a mark for each character
// where they do not (the screenshot shows "Zo\u00EB" and "??").
TEST_F(LeaderboardMenuTest, NamesBeyondAsciiAreShownAsWritten) {
  struct Play {
    const char* player;
    const char* missAtRow;
  };
  for (const Play p : {Play{"Zo\xC3\xAB", "3"}, Play{"\xE4\xB8\xAD\xE6\x96\x87", "2"}}) {
    Game run({"--headless", "--autoplay", "--runs", "1", "--autoplay-miss", p.missAtRow, "--seed", "3",
              "--player-name", p.player, "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.Wait(60), 0) << p.player;
  }
  auto game = Launch({"--player-name", "Zo\xC3\xAB"});
  ASSERT_TRUE(area) << "no window came up";
  ASSERT_TRUE(WaitFor([&] { return HomeShows(); })) << "the home page";
  Click(window, kButtonX, kButtonY);
  ASSERT_TRUE(WaitFor([&] { return Shows(65, 270, 410, 460, kViolet, 0.12f) > 2000; })) << "the board's rows";
  Shot("names-beyond-ascii");
  ASSERT_EQ(game->Stop(20), 0);
  const std::vector<std::string> shown =
      TextsUnder(ReadTexts(dir / "report.txt"), "Canvas/Popups/Leaderboard/Card/");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Zo\xC3\xAB"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "\xE4\xB8\xAD\xE6\x96\x87"), shown.end());
}

TEST_F(LeaderboardMenuTest, AServerThatIsNotThereIsToldOnceAndTheButtonSaysFailedToConnect) {
  const std::string nowhere = "redis://127.0.0.1:1";
  {
    Game run({"--headless", "--autoplay", "--runs", "1", "--autoplay-miss", "2", "--seed", "3",
              "--leaderboard", nowhere, "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.Wait(60), 0) << "a whole run is played";
  }
  const std::vector<std::string> lines = LogLines(dir / "data");
  EXPECT_EQ(CountStarting(lines, "Leaderboard: "), 1u);
  EXPECT_EQ(
      CountStarting(lines, "Leaderboard: cannot reach the server at " + nowhere + " (Connection refused)"),
      1u);
  EXPECT_EQ(CountStarting(lines, "Sign-In Failed with error the leaderboard server at " + nowhere), 1u);
  EXPECT_EQ(CountStarting(lines, "New score="), 0u);

  auto game = Launch({"--leaderboard", nowhere});
  ASSERT_TRUE(area) << "no window came up";
  ASSERT_TRUE(WaitFor([&] { return HomeShows(); })) << "the home page";
  Click(window, kButtonX, kButtonY);
  // The alert's OK button, over the board's card.
  ASSERT_TRUE(WaitFor([&] { return Shows(180, 560, 180, 60, kAlertPink, 0.15f) > 3000; })) << "the alert";
  Shot("unreachable");
  ASSERT_EQ(game->Stop(20), 0);
  const auto texts = ReadTexts(dir / "report.txt");
  EXPECT_EQ(TextsUnder(texts, "Canvas/Popups/Alert/Card/"),
            (std::vector<std::string>{"Failed to connect", "Check your connection and try again", "OK"}));
  EXPECT_EQ(TextsUnder(texts, "Canvas/Popups/Leaderboard/Card/Status"),
            (std::vector<std::string>{
                "The leaderboard cannot be reached right now. Check your connection and try again."}));
  EXPECT_EQ(CountStarting(LogLines(dir / "data"), "Leaderboard: "), 2u) << "once for each launch";
}

}  // namespace
