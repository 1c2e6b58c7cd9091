#include <gtest/gtest.h>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class HudAnimationTest : public GameTest {};

// Passing a gate that beats the best score starts the score pop-up and, in the same frame, the
// hiding of the "best in" line. Both run through the conductor's one animator, as in a run.
TEST_F(HudAnimationTest, APopUpThatBeatsTheBestFadesOutWhileTheRemainingScoreHides) {
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 5);
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Manager& m = manager();
  PlaceShip({0, -3});
  GameObject& row = MakeGate(2);
  RunFrames(2);
  row.GetComponent<Rigidbody2D>()->SetEnabled(false);
  const Box& right = *row.GetComponent<Blocks>()->blocks[static_cast<size_t>(m.indiceOfRightColor)];
  DragShipTo(right.transform().position());
  RunFrames(2);
  ASSERT_EQ(m.equationSolved, 1);
  ASSERT_GT(m.scoreToShow, 5);
  EXPECT_TRUE(m.isBestScoreReached);
  EXPECT_GT(m.motivationalScoreText->color.a, 0.5f) << "the pop-up shows the gain";

  RunSeconds(3);
  EXPECT_LT(m.motivationalScoreText->color.a, 0.01f)
      << "the pop-up has faded: " << m.motivationalScoreText->text;
  EXPECT_LT(m.remainingScoreTxt->color.a, 0.01f) << "the best-in line has gone";
}

}  // namespace
