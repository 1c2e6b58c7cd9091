// A run lost into a wrong box and brought back by watching the house's sponsor card, or left lost
// when the card is closed early, with real mouse events in a real window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "e2e/first_gate.h"
#include "e2e/harness.h"

namespace {

using namespace e2e;

// Window pixels of a 540 x 960 window.
constexpr int kVideoButtonX = 270, kVideoButtonY = 625;
constexpr int kCloseVideoX = 480, kCloseVideoY = 60;
const Pixel kMint{0.18f, 0.9f, 0.65f};
const Pixel kShipPink{0.99f, 0.2f, 0.4f};

std::string Log(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A seeded run in a real window, its ship held under the first gate's wrong box until the second
// chance comes up, with a video ready.
class RewardedRevivalWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    dir = TempDir("rewarded-revival");
    const FirstGate gate = ProbeFirstGate(dir);
    ASSERT_GT(gate.wrongX, 0);
    game = std::make_unique<Game>(std::vector<std::string>{"--scene", "MainGame", "--window", "540x960",
                                                           "--seed", "11", "--ads", "house", "--data-dir",
                                                           (dir / "data").string()});
    window = FindWindow(20);
    ASSERT_FALSE(window.empty());
    const auto found = WindowArea(window);
    ASSERT_TRUE(found);
    area = *found;
    // The game is drawn: the score's solid night bar across the top.
    ASSERT_TRUE(WaitFor([&] { return Shows(0, 0, 540, 100, {0.043f, 0.063f, 0.188f}, 0.06f, 20000); }));
    MouseDown(window, gate.wrongX, kPressY);
    ASSERT_TRUE(WaitFor([&] { return Panel(); })) << "the second chance";
    MouseUp(window, gate.wrongX, kPressY);
  }

  bool Shows(int x, int y, int w, int h, Pixel colour, float tolerance, int least) {
    last = Image::Screen();
    return last && last->CountNear(area.x + x, area.y + y, w, h, colour, tolerance) > least;
  }
  bool Panel() { return Shows(150, 460, 240, 60, {0.95f, 0.15f, 0.35f}, 0.15f, 3000); }
  // The film button lit, not dimmed.
  bool Lit() { return Shows(kVideoButtonX - 30, kVideoButtonY - 30, 60, 60, kMint, 0.12f, 600); }
  // The card: the big ship in the middle and the countdown's ring in the top left corner.
  bool Card() {
    return Shows(190, 340, 160, 220, kShipPink, 0.2f, 4000) && Shows(20, 20, 80, 80, kMint, 0.15f, 300);
  }
  void Save(const char* name) {
    if (last) last->SavePNG(ScreensFolder("revival-screens") / name);
  }

  std::filesystem::path dir;
  std::unique_ptr<Game> game;
  std::string window;
  Area area;
  std::optional<Image> last;
};

TEST_F(RewardedRevivalWindowTest, TheSponsorCardWatchedToItsEndRevivesTheShip) {
  ASSERT_TRUE(WaitFor([&] { return Lit(); })) << "the video button";
  Click(window, kVideoButtonX, kVideoButtonY);
  ASSERT_TRUE(WaitFor([&] { return Card(); })) << "the sponsor card";
  Save("1-sponsor-card.png");

  // Watched to its end: the card goes and the panel has gone. (Whether the finger hint shows depends
  // on what happens to fall past it; the fresh ship below is the proof of the revival.)
  const bool back = WaitFor([&] { return !Shows(190, 340, 160, 220, kShipPink, 0.2f, 4000) && !Panel(); });
  Save("2-revived.png");
  ASSERT_TRUE(back) << "the revival";

  // The next touch places a fresh ship: the run goes on.
  MouseDown(window, 270, kPressY);
  const bool flying = WaitFor([&] { return Shows(230, kPressY - 110, 80, 100, kShipPink, 0.2f, 300); });
  Save("3-flying-again.png");
  EXPECT_TRUE(flying) << "a ship";
  MouseUp(window, 270, kPressY);
  EXPECT_EQ(game->Stop(20), 0);

  const std::string log = Log(dir / "data" / "sumfall.log");
  EXPECT_NE(log.find("Rewarded video requested for ad unit "), std::string::npos);
  EXPECT_NE(log.find("Rewarded video watched to its end"), std::string::npos);
  EXPECT_NE(log.find("HandleRewardBasedVideoRewarded event received for 1 revival"), std::string::npos);
  EXPECT_EQ(log.find("Revive ignored"), std::string::npos);
}

// Closed early, the card gives nothing and takes its video with it: the film button goes dim and a
// click on it brings no card back.
TEST_F(RewardedRevivalWindowTest, TheFilmButtonGoesDimOnceTheCardIsClosedEarly) {
  ASSERT_TRUE(WaitFor([&] { return Lit(); })) << "the video button";
  Click(window, kVideoButtonX, kVideoButtonY);
  ASSERT_TRUE(WaitFor([&] { return Card(); })) << "the sponsor card";
  Click(window, kCloseVideoX, kCloseVideoY);
  ASSERT_TRUE(WaitFor([&] { return !Card() && Panel(); })) << "the second chance again";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a frame or two drawn since
  const bool lit = Lit();
  Save("4-closed-early.png");
  EXPECT_FALSE(lit) << "the film button is still lit";
  EXPECT_TRUE(Panel()) << "the second chance's own countdown goes on";
  Click(window, kVideoButtonX, kVideoButtonY);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_FALSE(Card()) << "no video is left to show";
  EXPECT_EQ(game->Stop(20), 0);

  const std::string log = Log(dir / "data" / "sumfall.log");
  EXPECT_NE(log.find("Rewarded video closed before its end: no reward"), std::string::npos);
  EXPECT_EQ(log.find("HandleRewardBasedVideoRewarded"), std::string::npos);
}

}  // namespace
