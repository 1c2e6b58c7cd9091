#include <gtest/gtest.h>

#include <utility>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/core/physics.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

// A row of two boxes held still and a ship that flies up into it. The ship's trigger is wider than
// the gap between the boxes, so near the gap it begins touching both in the same physics step.
class GapJudgingTest : public GameTest {
 protected:
  // Flies the ship at x into a fresh two-box row whose right answer is on the given side.
  // Returns whether the gate was solved; otherwise the ship was lost.
  bool FlyThrough(float x, int rightIndex) {
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    Manager& m = manager();
    PlaceShip({x, -3});
    GameObject& row = MakeGate(2);
    RunFrames(2);
    row.GetComponent<Rigidbody2D>()->SetEnabled(false);
    Blocks& blocks = *row.GetComponent<Blocks>();
    if (m.indiceOfRightColor != rightIndex) {
      std::swap(blocks.blocks[0]->myNumber, blocks.blocks[1]->myNumber);
      m.indiceOfRightColor = static_cast<int16_t>(rightIndex);
    }
    DragShipTo({x, blocks.blocks[0]->transform().position().y});
    RunFrames(3);
    EXPECT_NE(m.equationSolved == 1, m.isLost) << "the row judged the ship once";
    const bool solved = m.equationSolved == 1;
    Release(ScreenOf({x, -3.5f}));
    RunFrames(1);
    return solved;
  }
};

TEST_F(GapJudgingTest, OnlyTheBoxNearestTheShipsCentreIsJudged) {
  // Two boxes of 480 units with 60 between them: the gap spans x = -0.156 to 0.156 world units,
  // and the ship's trigger reaches 0.285 to each side of its centre.
  struct Case {
    float shipX;
    int rightIndex;
    bool solved;
  };
  const Case cases[] = {
      {-0.25f, 0, true}, {-0.25f, 1, false},  // left of the gap: only the left box is touched
      {-0.08f, 0, true}, {-0.08f, 1, false},  // in the gap, nearer the left box
      {0.08f, 1, true},  {0.08f, 0, false},   // in the gap, nearer the right box
      {0.0f, 0, true},   {0.0f, 1, true},     // dead centre: the benefit of the doubt
      {0.25f, 1, true},  {0.25f, 0, false},   // right of the gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at " << c.shipX << ", right box " << c.rightIndex);
    EXPECT_EQ(FlyThrough(c.shipX, c.rightIndex), c.solved);
  }
}

}  // namespace
