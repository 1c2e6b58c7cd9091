/*
 * Checks the rules by which the Manager paces a run: when rows and obstacles come, how speed and
 * difficulty grow, when bosses interrupt, and what is read from the saved state at the start. The
 * tests open the real scene, run one frame so the Manager starts, then set its fields or call its
 * methods directly instead of playing. Speed, isGameStarted and the player's level are static and
 * outlive a scene, so tests set them on purpose and in a fixed order around opening the game.
 */
#include <gtest/gtest.h>

#include "menu/UIManager.h"
#include "platform/core/loop.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

using ManagerTest = GameTest;

TEST_F(ManagerTest, NoCycleBeforeTheShipThenRowsAndObstaclesAlternateEvery7Point5OverSpeed) {
  OpenGame();
  RunSeconds(2);
  Manager& m = manager();
  EXPECT_FALSE(m.genAllFunctionCalled);
  EXPECT_TRUE(m.generatedEquations.empty());
  EXPECT_FLOAT_EQ(Manager::speed, 2.6f) << "2.5 plus a tenth of player level 1";

  Manager::isGameStarted = true;  // what placing the ship does
  RunFrames(1);
  EXPECT_TRUE(m.genAllFunctionCalled);
  EXPECT_FALSE(m.isBlockToSpawn) << "the first cycle makes a gate";
  EXPECT_FALSE(m.generatedEquations.empty());
  EXPECT_NEAR(m.generatePeriod, 7.5f / 2.6f, 1e-5);

  // The next cycle, an obstacle's, starts the frame after the wait of 2.885 s is over.
  const double start = Time::time();
  while (!m.isBlockToSpawn && Time::time() - start < 5) RunFrames(1);
  // Each wait ends on a frame boundary, a little late, and the lateness adds up. That is why one
  // period is allowed 2.5 frames and two periods, 5.77 s, are allowed 4.
  EXPECT_NEAR(Time::time() - start, 7.5 / 2.6, 2.5 * kFrame);
  while (m.isBlockToSpawn && Time::time() - start < 10) RunFrames(1);
  EXPECT_NEAR(Time::time() - start, 2 * 7.5 / 2.6, 4 * kFrame) << "and a gate again after it";
}

TEST_F(ManagerTest, PeriodFollowsTheSpeedOnlyFromTwoUp) {
  struct Case {
    float speed;
    float period;
  };
  // From speed 2 up the period is 7.5 / speed, so 5 gives 1.5 s. Below 2 it is a flat 3 s, where
  // the division would give 5 s for 1.5.
  for (const Case c : {Case{1.5f, 3.0f}, Case{2.0f, 3.75f}, Case{5.0f, 1.5f}}) {
    SCOPED_TRACE(c.speed);
    OpenGame();
    RunFrames(1);
    // Set after the first frame, which gives the speed its starting value, and before the game
    // starts, when the first cycle works out its period.
    Manager::speed = c.speed;
    Manager::isGameStarted = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(manager().generatePeriod, c.period);
    // The flag is static, so it is cleared before the next case opens its game.
    Manager::isGameStarted = false;
  }
}

TEST_F(ManagerTest, SpeedRisesWithTheScoreUntilSeven) {
  struct Case {
    int score;
    float speedBefore;
    float speedAfter;
    int nextTarget;
    float periodChange;
  };
  // Each step adds 0.05 to the speed and 100 to the target. A score of 120 against a target of 50
  // takes two steps, to 2.6 and 250, yet the period drops by only 0.05, half of what a single step
  // takes. The limit of 7 is tested before stepping, so 6.98 may still reach 7.03, after which not
  // even the target moves.
  const Case cases[] = {
      {49, 2.5f, 2.5f, 50, 0},         // not yet
      {50, 2.5f, 2.55f, 150, -0.1f},   // one step
      {120, 2.5f, 2.6f, 250, -0.05f},  // two steps at once
      {50, 6.98f, 7.03f, 150, -0.1f},  // may carry past 7
      {500, 7.03f, 7.03f, 50, 0},      // and then no more
  };
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.score << " at " << c.speedBefore);
    m.score = c.score;
    m.targetScoreToReachToIncreaseSpeed = 50;
    m.generatePeriod = 3;
    Manager::speed = c.speedBefore;
    m.IncreaseSpeed();
    EXPECT_NEAR(Manager::speed, c.speedAfter, 1e-5);
    EXPECT_EQ(m.targetScoreToReachToIncreaseSpeed, c.nextTarget);
    EXPECT_NEAR(m.generatePeriod, 3 + c.periodChange, 1e-6);
  }
}

TEST_F(ManagerTest, DifficultyScheduleAdvancesWithEveryGateSolved) {
  struct Row {
    int solved;
    int level, boxes, grid, parts, minValue, maxValue;
  };
  // Rows must stay in rising order of solved gates, because one Manager is carried through them
  // all. The value range climbs by one with each gate and is back at 4 to 8 by 14, 36, 46, 56 and
  // 66 solved; from 66 to 125 it climbs 59, from 4 to 63.
  const Row rows[] = {
      {0, 0, 2, 3, 1, 0, 3},     {1, 0, 2, 3, 1, 1, 4},     {3, 0, 3, 3, 1, 3, 6},
      {5, 1, 3, 3, 1, 5, 8},     {10, 1, 3, 3, 2, 10, 13},  {13, 1, 3, 3, 2, 13, 16},
      {14, 1, 3, 3, 2, 4, 8},    {15, 2, 3, 4, 2, 5, 9},    {20, 3, 3, 4, 3, 10, 14},
      {27, 4, 3, 4, 3, 17, 21},  {29, 4, 4, 4, 3, 19, 23},  {30, 4, 4, 4, 4, 20, 24},
      {36, 5, 4, 4, 4, 4, 8},    {40, 5, 4, 5, 4, 8, 12},   {46, 5, 4, 5, 4, 4, 8},
      {56, 6, 4, 5, 4, 4, 8},    {61, 6, 5, 5, 4, 9, 13},   {66, 7, 5, 5, 4, 4, 8},
      {125, 7, 6, 5, 4, 63, 67}, {140, 7, 7, 5, 4, 78, 82},
  };
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  for (const Row& r : rows) {
    while (m.equationSolved < r.solved) m.IncreaseEqSolvedValue();
    SCOPED_TRACE(testing::Message() << r.solved << " solved");
    EXPECT_EQ(m.level, r.level);
    EXPECT_EQ(m.blockslength, r.boxes);
    EXPECT_EQ(m.shortletterBlocksNumber, r.grid);
    EXPECT_EQ(m.obstaclePartsToEnable, r.parts);
    EXPECT_EQ(m.minValue, r.minValue);
    EXPECT_EQ(m.maxValue, r.maxValue);
  }
}

TEST_F(ManagerTest, TheTenthAndTwentiethGatesStopTheCycleAndHoldGeneration) {
  Scene& scene = OpenGame();
  Manager& m = manager();
  RunFrames(1);
  Manager::isGameStarted = true;
  RunFrames(1);
  for (int target : {10, 20}) {
    SCOPED_TRACE(target);
    while (m.equationSolved < target - 1) m.IncreaseEqSolvedValue();
    // Shows that there is something to stop; otherwise the count of 0 after the next gate would
    // prove nothing.
    ASSERT_EQ(scene.scheduler().CountOwnedBy(&m), 2u)
        << "a cycle is waiting, and the volley of 5 or 14 solved";
    m.IncreaseEqSolvedValue();
    EXPECT_EQ(scene.scheduler().CountOwnedBy(&m), 0u) << "the cycle and the volley in progress were stopped";
    const std::string equation = m.generatedEquations;
    const bool nextIsRow = m.isBlockToSpawn;
    // At the starting speed a cycle comes about every 2.9 s, so three would fit in this time if
    // generation were not held.
    RunSeconds(10);
    EXPECT_TRUE(m.genAllFunctionCalled);
    EXPECT_EQ(m.generatedEquations, equation) << "nothing is generated during the boss phase";
    EXPECT_EQ(m.isBlockToSpawn, nextIsRow);
    // genAllFunctionCalled stays true with no cycle behind it, and that is what holds generation.
    // Clearing it lets the next frame start a new cycle, which is also the one found waiting in
    // the pass for 20.
    m.genAllFunctionCalled = false;  // as the boss's death does
    RunFrames(1);
    EXPECT_TRUE(m.genAllFunctionCalled) << "generation resumes with a fresh cycle";
  }
}

TEST_F(ManagerTest, StartReadsTheSavedStateAndThePlayerLevel) {
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 500);
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 120);
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 7);
  PlayerPrefs::SetInt(Keys::POW_UP_LUCKY_PATTERN, 2);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 3000);
  PlayerPrefs::SetInt(Keys::TOTAL_RARE_PATTERN_SOLVED, 4);
  // The level is taken from here and not worked out from the saved experience: 3000 is far below
  // what level 20 needs. It gives the speed 2.5 + 20 / 10 = 4.5 and the score factor 20.
  UIManager::reachedLevel = 20;
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  EXPECT_FLOAT_EQ(Manager::speed, 4.5f);
  EXPECT_EQ(m.scoreMultiplayerFactor, 20);
  EXPECT_EQ(m.scoreMultiplayerTxt->text, "x20");
  EXPECT_EQ(m.bestScore, 500);
  EXPECT_EQ(m.remainingScore, 500);
  EXPECT_EQ(m.remainingScoreTxt->text, "500");
  EXPECT_EQ(m.totalCoinsOwned, 120);
  EXPECT_EQ(m.diamondsAmount, 7);
  EXPECT_EQ(m.expReached, 3000);
  EXPECT_EQ(m.totRarePatternSolved, 4);
  // Two upgrades of the lucky pattern raise the chance to 15, from the 5 of a fresh install.
  EXPECT_EQ(m.purcentageToSpawnLuckyBlock, 15);
  EXPECT_FALSE(m.isBestScoreReached);
  EXPECT_EQ(m.loserWordsString, (std::vector<std::string>{"SAD", "FOCUS", ":(", "unlucky"}));

  Manager::isGameStarted = true;
  RunFrames(1);
  // 7.5 / 4.5, the same rule as at lower speeds.
  EXPECT_NEAR(m.generatePeriod, 1.6667f, 1e-4);
}

TEST_F(ManagerTest, AFreshInstallStartsWithTenDiamondsAndHidesTheRemainingScore) {
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  EXPECT_EQ(m.diamondsAmount, 10);
  EXPECT_EQ(m.purcentageToSpawnLuckyBlock, 5);
  EXPECT_TRUE(m.isBestScoreReached) << "a best score of 0 is beaten from the first frame";
  EXPECT_EQ(m.myAnim->currentState(), "HideRemainingScore");
  // The 10 diamonds are only a fallback used on reading, so the key stays absent until something
  // really changes the amount.
  EXPECT_FALSE(PlayerPrefs::HasKey(Keys::DIAMONDS_AMOUNT)) << "defaults are not written back";
}

}  // namespace
