// The conductor's side of the hazards: obstacle turns in its cycle, volleys from its schedule.
#include <gtest/gtest.h>

#include <vector>

#include "hazards/ElectricChocObstacle.h"
#include "hazards/ObstacleRespawner.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/sdl/draw_list.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class ConductorHazardsTest : public GameTest {
 protected:
  Scene& scene() { return *SceneManager::GetActiveScene(); }
  // Counts every child of the spawner, so a warning sign placed under it would count as well.
  int Obstacles() { return manager().spawner->transform().childCount(); }
  int Rows() { return static_cast<int>(scene().FindGameObjectsWithTag("blocks").size()); }
};

TEST_F(ConductorHazardsTest, TheCycleMakesARowThenAnObstacleOfTheScheduleDifficultyThenARow) {
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  // Set before the run starts, so that the first obstacle turn finds it and passes it on to the
  // static partsCountToEnable.
  m.obstaclePartsToEnable = 3;
  Manager::isGameStarted = true;
  RunFrames(1);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Obstacles(), 0);
  // Each cycle waits its period, and the next begins on the frame after.
  RunSeconds(m.generatePeriod + 0.1f);
  // The row count is unchanged because this turn went to an obstacle; the next turn adds a row and
  // leaves the obstacle count at one.
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Obstacles(), 1);
  EXPECT_EQ(ObstacleRespawner::partsCountToEnable, 3);
  RunSeconds(m.generatePeriod + 0.1f);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Obstacles(), 1);
}

// The volley at five gates runs on the conductor, so the boss phase at ten ends it.
TEST_F(ConductorHazardsTest, FiveGatesStartAVolleyOfTheConductorThatTheBossPhaseEnds) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Manager& m = manager();
  while (m.equationSolved < 4) m.IncreaseEqSolvedValue();
  // With generation held the conductor owns no routine at four gates, so the one counted after the
  // fifth is the volley.
  ASSERT_EQ(scene().scheduler().CountOwnedBy(&m), 0u);
  m.IncreaseEqSolvedValue();
  EXPECT_TRUE(m.spawner->transform().Find("WarningSign"));
  EXPECT_EQ(scene().scheduler().CountOwnedBy(&m), 1u);
  RunSeconds(1);
  while (m.equationSolved < 10) m.IncreaseEqSolvedValue();
  RunSeconds(5);
  EXPECT_EQ(scene().FindObjectOfType<ElectricChocObstacle>(), nullptr) << "no shock after the boss came";
  EXPECT_FALSE(WasLogged("HELLO!!"));
}

// Over the rows and under the ship, like every hazard.
TEST_F(ConductorHazardsTest, ObstaclesAreDrawnOverTheRowsAndUnderTheShip) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Manager& m = manager();
  PlaceShip({0, -3});
  MakeGate(3);
  // One of each obstacle kind is placed under the spawner, since the loop below recognises a
  // hazard by that parent.
  for (const Template& obstacle : m.spawner->randObstacle) {
    ObstacleRespawner::partsCountToEnable = 4;
    m.spawner->Instantiate(obstacle, {0, 0}, 0, &m.spawner->transform());
  }
  m.spawner->SpawnAndMoveThunderBlaka();
  RunFrames(2);

  std::vector<Drawable> drawn;
  CollectDrawables(scene(), drawn);
  const Transform& ship = scene().FindWithTag("Player")->transform();
  // These are places in the painting order, back to front, and -1 means nothing of that group was
  // drawn.
  int lastRow = -1, firstHazard = -1, lastHazard = -1, firstShip = -1;
  for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
    const Transform& t = drawn[static_cast<size_t>(i)].component->transform();
    if (t.IsChildOf(m.blocksPos->transform())) {
      lastRow = i;
    } else if (t.IsChildOf(m.spawner->transform())) {
      // The first place is kept and the last overwritten, so the pair spans all hazards. If they
      // filled places 6 to 20, rows would have to end by 5 and the ship start from 21.
      if (firstHazard < 0) firstHazard = i;
      lastHazard = i;
    } else if (t.IsChildOf(ship) && firstShip < 0) {
      firstShip = i;
    }
  }
  // Without these two checks an undrawn row, left at -1, would let the comparison below pass. The
  // ship needs none: at -1 it fails against lastHazard.
  ASSERT_GE(lastRow, 0);
  ASSERT_GE(firstHazard, 0);
  EXPECT_GT(firstHazard, lastRow);
  EXPECT_GT(firstShip, lastHazard);
}

}  // namespace
