/*
 * Builds answer rows and their sum banners through the conductor's own generation calls, then
 * checks layout, contents, falling, scoring and removal. The fixture opens the game scene and runs
 * one frame, so a conductor is there before a test asks it for a gate. The conductor keeps only
 * its latest row and banner in newBlock and newEqBlock, so tests that outlive a gate or make
 * several take a Ref to each first. Time moves only through RunFrames and RunSeconds, which is why
 * a check's place between those calls matters.
 */
#include <gtest/gtest.h>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "menu/UIManager.h"
#include "platform/core/loop.h"
#include "platform/core/scenes.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class RowsTest : public GameTest {
 protected:
  // Makes one answer gate the way a generation cycle does, and returns its row.
  Blocks& MakeGate(int boxes) {
    // The box count and the colour are set before GenerateBlock, which builds the row and its
    // banner from them. The next call replaces newBlock, but the row returned earlier stays in the
    // scene.
    Manager& m = manager();
    m.blockslength = boxes;
    m.GenerateColor();
    m.GenerateBlock();
    return *m.newBlock->GetComponent<Blocks>();
  }
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
  }
};

TEST_F(RowsTest, CellsAndGapsComeFromTheReferenceWidthInWholeUnits) {
  EXPECT_EQ(UIManager::refScreenSize, (Vector2{1080, 1920}));
  struct Case {
    int boxes, cell, gap;
  };
  // Cells share 960 of the 1080 units and gaps the other 120, each divided by the box count with
  // the fraction dropped. Three boxes give 320 and 40; seven give 137 and 17, which fill 1078
  // units rather than 1080.
  for (const Case c : {Case{2, 480, 60}, Case{3, 320, 40}, Case{7, 137, 17}}) {
    SCOPED_TRACE(c.boxes);
    Blocks& row = MakeGate(c.boxes);
    EXPECT_EQ(row.cellSize, c.cell);
    const auto* grid = row.GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (Vector2(c.cell, c.cell)));
    EXPECT_EQ(grid->spacing, (Vector2(c.gap, c.gap)));
    ASSERT_EQ(static_cast<int>(row.blocks.size()), c.boxes);
    for (int i = 0; i < c.boxes; ++i)
      EXPECT_EQ(row.blocks[static_cast<size_t>(i)]->gameObject().name, std::to_string(i));
    RunFrames(2);
    const float left = row.blocks.front()->transform().localPosition().x;
    const float right = row.blocks.back()->transform().localPosition().x;
    // The first and last centres lie one cell plus one gap apart per step: for three boxes, 2 x
    // (320 + 40) = 720.
    EXPECT_FLOAT_EQ(right - left, static_cast<float>((c.boxes - 1) * (c.cell + c.gap)));
    EXPECT_EQ(row.blocks.front()->GetComponent<BoxCollider2D>()->size, (Vector2(c.cell, c.cell)));
  }
}

TEST_F(RowsTest, BoxesCarryTheListAndTheGateColourAndTheBannerTheSum) {
  Manager& m = manager();
  m.blockslength = 4;
  m.GenerateColor();
  m.GenerateBlock();
  Blocks& row = *m.newBlock->GetComponent<Blocks>();
  const Box& right = *row.blocks[static_cast<size_t>(m.indiceOfRightColor)];
  EXPECT_EQ(right.myNumber, m.rightAnswer);
  EXPECT_EQ(right.label->text, std::to_string(m.rightAnswer));
  for (const auto& box : row.blocks) EXPECT_EQ(box->img->color, m.randColor);
  const EquationBlock& banner = *m.newEqBlock->GetComponent<EquationBlock>();
  EXPECT_EQ(banner.text->text, m.generatedEquations);
  EXPECT_EQ(banner.text->color, m.randColor) << "the sum is written in the gate colour";
  EXPECT_TRUE(m.nums.empty());
}

TEST_F(RowsTest, RightBoxPositionIsKnownFromTheEndOfTheFrameThatMadeTheRow) {
  Blocks& row = MakeGate(3);
  // Zero means not yet measured: the position is filled in during the frame run below, so code
  // reading it earlier would get the origin.
  EXPECT_EQ(row.rightBoxPos, (Vector2{0, 0}));
  RunFrames(1);
  const Box& right = *row.blocks[static_cast<size_t>(manager().indiceOfRightColor)];
  EXPECT_NE(row.rightBoxPos, (Vector2{0, 0}));
  EXPECT_NEAR(row.rightBoxPos.x, right.transform().position().x, 1e-3);
}

TEST_F(RowsTest, RowAndBannerFallTogetherAndLiveTheirOwnLifetimes) {
  Manager& m = manager();
  // The distance and the row's lifetime expected below are worked out from this speed, so a change
  // to it has to be carried through them.
  EXPECT_FLOAT_EQ(Manager::speed, 2.6f);
  MakeGate(2);
  Ref<GameObject> row = m.newBlock;
  Ref<GameObject> banner = m.newEqBlock;
  RunFrames(1);
  const float gap = banner->transform().position().y - row->transform().position().y;
  const float start = row->transform().position().y;
  RunSeconds(2);
  EXPECT_NEAR(start - row->transform().position().y, 2 * 2.6f, 0.1f);
  EXPECT_NEAR(banner->transform().position().y - row->transform().position().y, gap, 1e-3);
  // With the two seconds already run, this reaches 6.9 s; the later steps stop at 7.1, 7.7 and 7.9
  // s, just either side of each removal.
  RunSeconds(4.9f);  // the banner goes at 7 s
  EXPECT_TRUE(banner);
  RunSeconds(0.2f);
  EXPECT_FALSE(banner);
  EXPECT_TRUE(row);
  RunSeconds(0.6f);  // the row at 2.6 x 3 = 7.8 s
  EXPECT_TRUE(row);
  RunSeconds(0.2f);
  EXPECT_FALSE(row);
}

TEST_F(RowsTest, SolvingARowScoresItsOtherBoxesAndClearsThem) {
  UIManager::reachedLevel = 1;
  Manager& m = manager();
  Blocks& row = MakeGate(5);
  RunFrames(1);
  const int rightIndex = m.indiceOfRightColor;
  GameObject& passed = row.blocks[static_cast<size_t>(rightIndex)]->gameObject();
  // No ship flies through the row here, so the passed box is named by hand. It has to be set
  // before the animation call, which spares that box and turns the others into +10 labels.
  row.trueSolutionObject = passed;
  const int before = m.score;
  row.PlayCorrectSolutionAnimation();

  int plusTens = 0;
  for (const auto& box : row.blocks) {
    if (&box->gameObject() == &passed) {
      EXPECT_EQ(box->gameObject().tag, "blockNumber") << "the passed box is left to the ship";
      continue;
    }
    EXPECT_EQ(box->gameObject().tag, "Untagged");
    EXPECT_EQ(box->label->text, "+10");
    // The fade has already lowered the alpha a little, so it is set back to 1 to compare the
    // colour alone.
    EXPECT_EQ(box->label->color.WithAlpha(1), row.plusTenScoreColor);
    EXPECT_GT(box->label->color.a, 0.95f) << "the fading starts at once";
    EXPECT_FALSE(box->img->enabled());
    ++plusTens;
  }
  EXPECT_EQ(plusTens, 4);
  EXPECT_EQ(m.score - before, 40) << "4 boxes x 10 at multiplier 1";
  EXPECT_NE(m.motivationalScoreText->text.find("<size=80>+40</size>"), std::string::npos);

  // The neighbour's index wraps from 4 to 0, so this is never the passed box.
  const Ref<Box> other = row.blocks[static_cast<size_t>((rightIndex + 1) % 5)];
  RunSeconds(1.2f);
  EXPECT_LE(other->label->color.a, 0) << "the +10 fades out in about a second";
  RunSeconds(4);
  EXPECT_FALSE(other) << "the other boxes are removed after 5 s";
}

TEST_F(RowsTest, ABannerGoesWithItsRowOrWithTheLastOfItsBoxes) {
  Manager& m = manager();
  HoldGeneration();
  MakeGate(3);
  const Ref<GameObject> clearedRow = m.newBlock;
  const Ref<GameObject> clearedBanner = m.newEqBlock;
  MakeGate(3);
  const Ref<GameObject> removedRow = m.newBlock;
  const Ref<GameObject> orphanBanner = m.newEqBlock;
  Blocks& solved = MakeGate(3);
  const Ref<GameObject> solvedBanner = m.newEqBlock;
  RunFrames(1);

  // A solved row keeps its passed box, so its banner stays once the other boxes have gone.
  solved.trueSolutionObject = solved.blocks[static_cast<size_t>(m.indiceOfRightColor)]->gameObject();
  solved.PlayCorrectSolutionAnimation();
  SceneManager::GetActiveScene()->Destroy(*removedRow);
  // The tag search covers the whole scene, and the solved row's passed box still has this tag, so
  // the parent check keeps the clearing to one row.
  for (GameObject* box : SceneManager::GetActiveScene()->FindGameObjectsWithTag("blockNumber")) {
    if (box->transform().IsChildOf(clearedRow->transform())) SceneManager::GetActiveScene()->Destroy(*box);
  }
  RunFrames(2);
  EXPECT_FALSE(orphanBanner) << "its row is gone";
  EXPECT_FALSE(clearedBanner) << "its row has no box left";
  EXPECT_TRUE(clearedRow) << "an empty row lives out its time";
  // Long enough for the solved row's other boxes to go at 5 s, yet short of the 7 s at which the
  // banner would go by itself.
  RunSeconds(5.5f);
  EXPECT_TRUE(solvedBanner);
}

}  // namespace
