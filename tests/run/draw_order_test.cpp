/*
 * Checks the layering of a running game through the list that CollectDrawables fills for the
 * scene. A later entry is drawn over an earlier one, so the test compares the list positions of
 * three groups: the world, the ship and the HUD.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/sdl/draw_list.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class DrawOrderTest : public GameTest {};

// The world's rows and banners fall under the ship and under the score, never over them.
TEST_F(DrawOrderTest, TheShipAndTheScoreAreDrawnOverTheRowsAndBanners) {
  Scene& scene = OpenGame();
  RunFrames(1);
  HoldGeneration();
  Manager& m = manager();
  PlaceShip({0, -3});
  MakeGate(3);
  RunFrames(2);

  std::vector<Drawable> drawn;
  CollectDrawables(scene, drawn);
  const GameObject* ship = scene.FindWithTag("Player");
  ASSERT_NE(ship, nullptr);
  const Transform* hud = m.scoreText->transform().parent();
  ASSERT_NE(hud, nullptr);
  // The value -1 means that nothing of the group has been met yet.
  int lastOfWorld = -1, firstOfShip = -1, lastOfShip = -1, firstOfHud = -1, worldTexts = 0;
  for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
    const Transform& t = drawn[static_cast<size_t>(i)].component->transform();
    if (t.IsChildOf(m.blocksPos->transform()) || t.IsChildOf(m.equationBlockPos->transform())) {
      lastOfWorld = i;
      if (drawn[static_cast<size_t>(i)].kind == DrawableKind::Label) ++worldTexts;
    } else if (t.IsChildOf(ship->transform())) {
      if (firstOfShip < 0) firstOfShip = i;
      lastOfShip = i;
    } else if (t.IsChildOf(*hud) && firstOfHud < 0) {
      firstOfHud = i;
    }
  }
  // This also guards the comparisons below: with no world entries lastOfWorld would stay -1 and
  // the ship check would pass without proving anything.
  ASSERT_EQ(worldTexts, 4) << "three numbers and the banner's sum are drawn";
  ASSERT_GE(firstOfShip, 0);
  // Comparing the first of one group with the last of the other covers every pair between them.
  EXPECT_GT(firstOfShip, lastOfWorld) << "the ship is over the gate";
  EXPECT_GT(firstOfHud, lastOfShip) << "the score and its bar are over the ship";
}

}  // namespace
