// A run played with real mouse events into a wrong box: the second chance, the summary, sharing.
#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/first_gate.h"
#include "e2e/harness.h"

namespace {

using namespace e2e;

class RunEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    gate = ProbeFirstGate(dir);
    ASSERT_GT(gate.wrongX, 0);
    ASSERT_GT(gate.rightX, 0);
    // The system's opener, as the share hands the picture to it: here it only notes what it got.
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "xdg-open")
        << "#!/bin/sh\necho \"$@\" >> '" << (dir / "opened.txt").string() << "'\n";
    std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  }
  // Whether the window shows at least `least` pixels near `colour` in the given part of it.
  static bool Shows(const std::string& window, int x, int y, int w, int h, Pixel colour, float tolerance,
                    int least) {
    const auto area = WindowArea(window);
    const auto screen = Image::Screen();
    return area && screen && screen->CountNear(area->x + x, area->y + y, w, h, colour, tolerance) > least;
  }
  static bool ShowsTheSecondChance(const std::string& window) {
    return Shows(window, 150, 460, 240, 60, {0.95f, 0.15f, 0.35f}, 0.15f, 3000);  // the revival pill
  }
  // Starts the game, holds the ship under the wrong box until the second chance shows.
  std::unique_ptr<Game> CrashIntoTheWrongBox(std::string& window) {
    auto game = std::make_unique<Game>(
        std::vector<std::string>{"--scene", "MainGame", "--window", "540x960", "--seed", "11", "--screenshot",
                                 (dir / "shot.png").string(), "--data-dir", (dir / "data").string()},
        std::vector<std::string>{"XDG_CACHE_HOME=" + (dir / "cache").string(),
                                 "PATH=" + (dir / "bin").string() + ":" + std::getenv("PATH")});
    window = FindWindow(20);
    if (window.empty()) return game;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    MouseDown(window, gate.wrongX, kPressY);
    const bool crashed = WaitFor([&] { return ShowsTheSecondChance(window); });
    MouseUp(window, gate.wrongX, kPressY);
    if (!crashed) window.clear();
    return game;
  }

  std::filesystem::path dir;
  FirstGate gate;
};

TEST_F(RunEndTest, AWrongBoxOffersTheSecondChance) {
  std::string window;
  auto game = CrashIntoTheWrongBox(window);
  ASSERT_FALSE(window.empty()) << "no window, or no second chance in 15 s";
  EXPECT_EQ(game->Stop(20), 0);
  const auto shot = Image::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  // The pink revival pill in the middle of the dialog, over a dimmed field.
  EXPECT_GT(shot->CountNear(150, 460, 240, 60, {0.95f, 0.15f, 0.35f}, 0.15f), 3000);
  EXPECT_LT(shot->At(20, 900).r + shot->At(20, 900).g + shot->At(20, 900).b, 0.3f);
}

TEST_F(RunEndTest, DecliningShowsTheSummaryAndSharingWritesASquarePicture) {
  std::string window;
  auto game = CrashIntoTheWrongBox(window);
  ASSERT_FALSE(window.empty()) << "no window, or no second chance in 15 s";
  Click(window, 270, 700);  // "No thanks"
  ASSERT_TRUE(WaitFor([&] { return Shows(window, 150, 70, 240, 60, {1, 1, 1}, 0.1f, 400); })) << "GAME OVER";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the summary's card has settled
  Click(window, 435, 780);                                      // share
  // The data folder holds everything, the cache too: the user's own cache is left alone.
  const auto shared = dir / "data" / "cache" / "sharedImage.png";
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(shared); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the picture is written whole
  EXPECT_EQ(game->Stop(20), 0);
  ASSERT_TRUE(std::filesystem::exists(shared));
  // (Mesa keeps its shader cache there, so only our picture must be absent.)
  EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "sharedImage.png")) << "the user's cache";
  const auto picture = Image::Load(shared);
  ASSERT_TRUE(picture) << "a PNG";
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 540);
  std::ifstream opened(dir / "opened.txt");
  std::string url;
  std::getline(opened, url);
  EXPECT_EQ(url, "file://" + shared.string()) << "handed to the system";

  const auto shot = Image::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->CountNear(150, 70, 240, 60, {1, 1, 1}, 0.1f), 400) << "GAME OVER";
  EXPECT_GT(shot->CountNear(110, 150, 320, 280, {0.2f, 0.3f, 0.6f}, 0.35f), 1000) << "the crash picture";
}

// The screens of a run, drawn as in the window, with every visible text where it was drawn.
TEST_F(RunEndTest, NoTwoTextsAreDrawnOverEachOtherOnTheScreensOfARun) {
  const auto at = [](int x) { return std::to_string(x / 540.0); };
  const std::string press = std::to_string(kPressY / 960.0);
  struct Moment {
    std::string name;
    std::string touches;
    int frames;
  };
  // The best score is beaten by the first gate, so the pop-up and the hiding of "best in" meet.
  const std::string solve = "10 began " + at(gate.rightX) + " " + press + "\n";
  const std::string crash =
      "10 began " + at(gate.wrongX) + " " + press + "\n240 ended " + at(gate.wrongX) + " " + press + "\n";
  std::vector<Moment> moments{
      {"waiting", "", 30},
      {"paused", "20 began 0.907 0.052\n21 ended 0.907 0.052\n", 40},
      {"second-chance", crash, 280},
      {"summary", crash + "320 began 0.5 0.729\n321 ended 0.5 0.729\n", 700},
      {"shared",
       crash + "320 began 0.5 0.729\n321 ended 0.5 0.729\n720 began 0.778 0.833\n721 ended 0.778 0.833\n",
       740},
  };
  for (int frame = 180; frame <= 300; frame += 15) moments.push_back({"passing", solve, frame});

  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name + " at frame " + std::to_string(m.frames));
    const auto here = dir / (m.name + "-" + std::to_string(m.frames));
    std::filesystem::create_directories(here / "data");
    e2e::Run("sqlite3 '" + (here / "data" / "prefs.sqlite3").string() +
             "' \"create table prefs(key TEXT PRIMARY KEY, kind TEXT, value); "
             "insert into prefs values('BestScore', 'int', 5);\"");
    std::ofstream(here / "touches.txt") << m.touches;
    Game game(
        {"--scene", "MainGame", "--headless", "--seed", "11", "--replay", (here / "touches.txt").string(),
         "--frames", std::to_string(m.frames), "--screenshot", (here / "shot.png").string(), "--report",
         (here / "report.txt").string(), "--data-dir", (here / "data").string()},
        {"PATH=" + (dir / "bin").string() + ":" + std::getenv("PATH")});
    ASSERT_EQ(game.Wait(60), 0);
    const auto texts = ReadTexts(here / "report.txt");
    EXPECT_GE(texts.size(), 2u) << "the report lists the texts";
    for (const std::string& overlap : Overlapping(texts, 960)) ADD_FAILURE() << overlap;
  }
}

// The pause panel's buttons, laid out at both window sizes: each takes its own taps.
TEST(PausePanelTest, ItsButtonsAndTextsStandApartAtBothWindowSizes) {
  for (const std::string size : {"540x960", "1080x1920"}) {
    SCOPED_TRACE(size);
    const float width = std::stof(size.substr(0, size.find('x')));
    const float height = std::stof(size.substr(size.find('x') + 1));
    const auto here = TempDir("pause-" + size);
    std::ofstream(here / "touches.txt") << "20 began 0.907 0.052\n21 ended 0.907 0.052\n";
    const auto shot = ScreensFolder("run-screens") / ("paused-" + size + ".png");
    Game game({"--scene", "MainGame", "--headless", "--window", size, "--seed", "11", "--replay",
               (here / "touches.txt").string(), "--frames", "40", "--screenshot", shot.string(), "--report",
               (here / "report.txt").string(), "--data-dir", (here / "data").string()});
    ASSERT_EQ(game.Wait(60), 0);
    ASSERT_TRUE(Image::Load(shot));

    const std::string card = "Canvas/Panels/PausePanel/Card/";
    std::vector<std::pair<std::string, ButtonLine>> onCard;
    for (const auto& [path, button] : ReadButtons(here / "report.txt")) {
      if (path.rfind(card, 0) == 0) onCard.emplace_back(path.substr(card.size()), button);
    }
    std::vector<std::string> names;
    for (const auto& [name, button] : onCard) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Home", "Music/Icon", "Resume", "Retry", "Sfx/Icon"}));
    for (size_t i = 0; i < onCard.size(); ++i) {
      const auto& [name, a] = onCard[i];
      EXPECT_EQ(a.state, "on") << name;
      EXPECT_TRUE(a.x >= 0 && a.x + a.w <= width && a.y >= 0 && a.y + a.h <= height)
          << name << " leaves the window";
      for (size_t j = i + 1; j < onCard.size(); ++j) {
        const auto& [other, b] = onCard[j];
        EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
            << name << " over " << other;
      }
    }
    for (const std::string& overlap : Overlapping(ReadTexts(here / "report.txt"), height))
      ADD_FAILURE() << overlap;
  }
}

}  // namespace
