#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "platform/services/ads.h"
#include "run/Manager.h"
#include "support/drawn_game_fixture.h"

namespace {

// A screen on which nothing moves is not drawn again, and the next input is.
TEST_F(DrawnGameTest, APausedGameIsDrawnOnceUntilTheNextTouch) {
  Scene& scene = OpenGame();
  // The stars twinkle even in a pause; without them a paused screen is still.
  GameObject* starfield = scene.Find("StarGenerator");
  ASSERT_NE(starfield, nullptr);
  starfield->SetActive(false);
  EXPECT_GT(Drawn(30), 20) << "the waiting screen's hint moves";
  manager().PauseBtn();
  EXPECT_EQ(Drawn(3), 1) << "the pause panel comes up";
  EXPECT_EQ(Drawn(60), 0) << "a second of a still screen";
  Press({10, 10});
  EXPECT_EQ(Drawn(1), 1) << "a touch is answered with a frame";
  Release({10, 10});
  EXPECT_EQ(Drawn(1), 1);
  EXPECT_EQ(Drawn(60), 0);
}

TEST_F(DrawnGameTest, APausedGameWithItsStarsIsDrawnOnAndOn) {
  OpenGame();
  Drawn(30);
  manager().PauseBtn();
  Drawn(3);
  EXPECT_EQ(Drawn(60), 60) << "the stars move";
}

// The sponsor card hides the game, whose stars pulse on under it: only the card is drawn, and only
// when its ring moves on (ten steps a second), not at every frame.
TEST_F(DrawnGameTest, TheSponsorCardIsDrawnOnlyWhenItsRingMovesOn) {
  OpenGame();
  RewardedVideo::Shared().SetFill(VideoFill::House);
  Drawn(static_cast<int>((RewardedVideo::kLoadSeconds + 0.2f) / kFrame));
  GameObject& ship = PlaceShip({0, -3});
  manager().Lose(ship, ship.transform().position());
  Drawn(30);
  ASSERT_TRUE(RewardedVideo::Shared().IsLoaded());
  RewardedVideo::Shared().Show();
  Drawn(2);
  EXPECT_EQ(Drawn(60), 10) << "a second of the card";
}

// Under an opaque panel over the whole screen nothing is drawn, not even the backdrop; a panel
// that lets a little through, or leaves a strip uncovered, hides nothing.
TEST_F(DrawnGameTest, AnOpaquePanelOverTheWholeScreenIsAllThatIsDrawn) {
  Scene& scene = OpenGame();
  GameObject* canvas = scene.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  Drawn(2);
  const int wholeScreen = backend->lastFrameStats().quads;
  GameObject& cover = scene.CreateObject("Cover", &canvas->transform());
  RectTransform& rect = cover.AddComponent<RectTransform>();
  rect.Stretch();
  cover.AddComponent<Canvas>().sortingOrder = 1000;  // over every other canvas
  Image& image = cover.AddComponent<Image>();
  image.color = Color{0.1f, 0.1f, 0.2f, 1};
  struct Case {
    float alpha, inset;
    bool hides;
  };
  for (const Case c : {Case{1, 0, true}, Case{0.99f, 0, false}, Case{1, 20, false}}) {
    SCOPED_TRACE(c.alpha);
    image.color.a = c.alpha;
    rect.sizeDelta = {-c.inset, 0};
    Drawn(1);
    const FrameStats stats = backend->lastFrameStats();
    if (c.hides) {
      EXPECT_EQ(stats.quads, 1) << "the panel alone";
      EXPECT_EQ(stats.runs, 1) << "and no backdrop";
    } else {
      EXPECT_GT(stats.quads, wholeScreen) << "the screen and the panel";
    }
  }
}

}  // namespace
