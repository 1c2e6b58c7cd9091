// A run lost into a wrong box and brought back by watching the house's sponsor card, with real
// mouse events in a real window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "e2e/first_gate.h"
#include "e2e/harness.h"

namespace {

using namespace e2e;

// Window pixels of a 540 x 960 window.
constexpr int kVideoButtonX = 270, kVideoButtonY = 625;
const Pixel kMint{0.18f, 0.9f, 0.65f};
const Pixel kShipPink{0.99f, 0.2f, 0.4f};

std::string Log(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RewardedRevivalWindowTest, TheSponsorCardWatchedToItsEndRevivesTheShip) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("rewarded-revival");
  const FirstGate gate = ProbeFirstGate(dir);
  ASSERT_GT(gate.wrongX, 0);
  Game game({"--scene", "MainGame", "--window", "540x960", "--seed", "11", "--ads", "house", "--data-dir",
             (dir / "data").string()});
  const std::string window = FindWindow(20);
  ASSERT_FALSE(window.empty());
  const auto area = WindowArea(window);
  ASSERT_TRUE(area);
  std::optional<Image> last;
  const auto shows = [&](int x, int y, int w, int h, Pixel colour, float tolerance, int least) {
    last = Image::Screen();
    return last && last->CountNear(area->x + x, area->y + y, w, h, colour, tolerance) > least;
  };
  // The ship held under the wrong box until the gate has come down on it.
  const auto panel = [&] { return shows(150, 460, 240, 60, {0.95f, 0.15f, 0.35f}, 0.15f, 3000); };
  // The game is drawn: the score's solid night bar across the top.
  ASSERT_TRUE(WaitFor([&] { return shows(0, 0, 540, 100, {0.043f, 0.063f, 0.188f}, 0.06f, 20000); }));
  MouseDown(window, gate.wrongX, kPressY);
  ASSERT_TRUE(WaitFor(panel)) << "the second chance";
  MouseUp(window, gate.wrongX, kPressY);

  // A video was ready when the panel opened: its button is lit, not dimmed.
  const auto lit = [&] { return shows(kVideoButtonX - 30, kVideoButtonY - 30, 60, 60, kMint, 0.12f, 600); };
  ASSERT_TRUE(WaitFor(lit)) << "the video button";
  Click(window, kVideoButtonX, kVideoButtonY);

  // The card: the big ship in the middle and the countdown's ring in the top left corner.
  const auto card = [&] {
    return shows(190, 340, 160, 220, kShipPink, 0.2f, 4000) && shows(20, 20, 80, 80, kMint, 0.15f, 300);
  };
  ASSERT_TRUE(WaitFor(card)) << "the sponsor card";
  last->SavePNG(ScreensFolder("revival-screens") / "1-sponsor-card.png");

  // Watched to its end: the card goes and the panel has gone. (Whether the finger hint shows depends
  // on what happens to fall past it; the fresh ship below is the proof of the revival.)
  const auto revived = [&] { return !shows(190, 340, 160, 220, kShipPink, 0.2f, 4000) && !panel(); };
  const bool back = WaitFor(revived);
  last->SavePNG(ScreensFolder("revival-screens") / "2-revived.png");
  ASSERT_TRUE(back) << "the revival";

  // The next touch places a fresh ship: the run goes on.
  MouseDown(window, 270, kPressY);
  const bool flying = WaitFor([&] { return shows(230, kPressY - 110, 80, 100, kShipPink, 0.2f, 300); });
  last->SavePNG(ScreensFolder("revival-screens") / "3-flying-again.png");
  EXPECT_TRUE(flying) << "a ship";
  MouseUp(window, 270, kPressY);
  EXPECT_EQ(game.Stop(20), 0);

  const std::string log = Log(dir / "data" / "sumfall.log");
  EXPECT_NE(log.find("Rewarded video requested for ad unit "), std::string::npos);
  EXPECT_NE(log.find("Rewarded video watched to its end"), std::string::npos);
  EXPECT_NE(log.find("HandleRewardBasedVideoRewarded event received for 1 revival"), std::string::npos);
  EXPECT_EQ(log.find("Revive ignored"), std::string::npos);
}

}  // namespace
