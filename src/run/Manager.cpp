/*
 * Drives a run from frame to frame: Update starts one generation cycle at a time, and each cycle
 * makes either a gate or obstacles and then waits. Solved gates advance a counter that picks rows
 * from the difficulty schedule, while score raises the falling speed. The flag
 * genAllFunctionCalled links these paths: a cycle holds it while it waits, and a boss phase sets
 * it to keep new cycles from starting.
 */
#include "run/Manager.h"
#include "run/SavedNumbers.h"

#include <string>

#include "hazards/BossSpawner.h"
#include "hazards/ObstacleRespawner.h"
#include "menu/UIManager.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/LabelText.h"
#include "ship/PowerUpsSpawner.h"

void Manager::Start() {
  equationSolved = 0;
  LevelManager();
  // Static, so it still holds the last run's speed. The reset must come before LoadStatsInGame,
  // which adds a tenth per reached level: at level 5 the run starts at 3.0.
  speed = realSpeed;
  LoadStatsInGame();
  loserWordsString = {"SAD", "FOCUS", ":(", "unlucky"};
  remainingScore = bestScore;
  Show(remainingScoreTxt, std::to_string(remainingScore));
  if (motivationalScoreText) motivWordsColor = motivationalScoreText->color;
  myAudio = GetComponent<AudioSource>();
  myAnim = GetComponent<Animator>();
  Show(finalCoinsText, std::to_string(totalCoinsOwned));
  diamondsAmount = StoredTally(Keys::DIAMONDS_AMOUNT, 10);
  Show(diamondsAmountTxt, std::to_string(diamondsAmount));
  Show(diamondsPausedAmountTxt, std::to_string(diamondsAmount));
  // Clamped before narrowing, so a large upgrade level cannot wrap to a negative chance.
  purcentageToSpawnLuckyBlock = static_cast<int16_t>(
      std::clamp<int64_t>(LoadLuckyPatternPercentage(PlayerPrefs::GetInt(Keys::POW_UP_LUCKY_PATTERN, 0)), 0,
                          std::numeric_limits<int16_t>::max()));
  if (myAnim) myAnim->Play("ShowRemainingScore");
}

void Manager::Update() {
  // Losing the window's focus pauses a live run; Esc pauses and resumes it.
  if (!isLost && Input::focusLost()) PauseBtn();
  if (!isLost && Input::GetKeyDown(Key::Escape)) {
    if (Time::timeScale() == 0) {
      ResumeBtn();
    } else {
      PauseBtn();
    }
  }
  // Keeps 7.5 units of fall between cycles: 3 s at speed 2.5, 1.5 s at speed 5.
  if (!genAllFunctionCalled && isGameStarted && !isLost) {
    // Below 2.0 (the start of a Boost) the last period stands.
    if (speed >= 2.0f) generatePeriod = 7.5f / speed;
    StartRoutine(GenerateAll());
  }
  // The flag makes this happen once a run. With a best score of 0 it happens on the first Update.
  if (remainingScore == 0 && !isBestScoreReached) {
    if (myAnim) myAnim->Play("HideRemainingScore");
    isBestScoreReached = true;
  }
}

void Manager::LevelManager() {
  // Matches the exact count, so most counts change nothing. The counter has to rise one at a time
  // or a row would be skipped.
  const ScheduleRow* row = schedule::RowFor(equationSolved);
  if (!row) return;
  for (const ScheduleStep& step : row->effects()) ApplyScheduleStep(step);
}

void Manager::ApplyScheduleStep(const ScheduleStep& step) {
  switch (step.effect) {
    case ScheduleEffect::Level:
      level = step.value;
      break;
    case ScheduleEffect::BlocksLength:
      blockslength = step.value;
      break;
    case ScheduleEffect::LetterGrid:
      shortletterBlocksNumber = step.value;
      break;
    case ScheduleEffect::ObstacleParts:
      obstaclePartsToEnable = step.value;
      break;
    case ScheduleEffect::ResetOperands:
      ResetMinMaxValues();
      break;
    case ScheduleEffect::ElectricShocks:
      // Run as the conductor's own routine, so that a boss phase ends the volley with the rest.
      if (spawner) StartRoutine(spawner->GenerateElectricChocs(step.value, schedule::kShockInterval));
      break;
    case ScheduleEffect::Boss:
      spawnBoss(step.value);
      break;
  }
}

void Manager::IncreaseEqSolvedValue() {
  // The operand bounds slide up before the row is applied, so a row with ResetOperands ends at 4
  // and 8, not 5 and 9.
  ++equationSolved;
  ++minValue;
  ++maxValue;
  LevelManager();
}

void Manager::ResetMinMaxValues() {
  minValue = 4;
  maxValue = 8;
}

void Manager::IncreaseSpeed() {
  // Passing this test makes n at least 1, so the division below is sound. With score 120 and
  // target 50, n is 2: the target becomes 250, speed gains 0.1 and this cycle's period loses 0.05
  // s.
  if (score < targetScoreToReachToIncreaseSpeed || speed >= speedLimiter) return;
  const int n = score / targetScoreToReachToIncreaseSpeed;
  targetScoreToReachToIncreaseSpeed += 100 * n;
  speed += 0.05f * static_cast<float>(n);
  generatePeriod -= 1.0f / (10.0f * static_cast<float>(n));
}

Routine Manager::GenerateAll() {
  genAllFunctionCalled = true;
  IncreaseSpeed();
  GenerateColor();
  // Gates and obstacles take turns. While gates are held back by canGenerateBlocks, obstacles fill
  // the turn and isBlockToSpawn stays true, so a gate comes as soon as it is allowed.
  if (isBlockToSpawn && canGenerateBlocks) {
    isBlockToSpawn = false;
    // 0 to 100 inclusive: with the bound at 5, six draws in 101 make a letter row.
    if (Random::Range(0, 101) > purcentageToSpawnLuckyBlock) {
      GenerateBlock();
    } else {
      GenerateLetterBlock();
    }
  } else {
    isBlockToSpawn = true;
    if (spawner) spawner->GenerateRandomObst(obstaclePartsToEnable);
  }
  co_await Wait(generatePeriod);
  genAllFunctionCalled = false;
}

void Manager::spawnBoss(int16_t bossIndex) {
  // Cuts off a waiting GenerateAll before it can clear the flag, along with any running volley.
  // Setting the flag as well covers the case where no cycle was running.
  StopAllRoutines();
  genAllFunctionCalled = true;
  if (bossSpawner) bossSpawner->SpawnBoss(bossIndex, *this);
  if (powUpSpawner) powUpSpawner->onlySpawnBullet = true;
}

Routine Manager::DestroyBoss(Ref<GameObject> boss) {
  // Bursts come at 0, 0.5 and 1 second. The boss is checked after each wait because it may have
  // gone in the meantime.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) co_await Wait(0.5f);
    if (!boss) co_return;
    if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(destructionSound);
    if (explositionEffects) {
      const Vector2 at = boss->transform().position() + Vector2{static_cast<float>(Random::Range(-1, 1)),
                                                                static_cast<float>(Random::Range(-1, 1))};
      Destroy(Instantiate(explositionEffects, at, 0, nullptr), 3);
    }
  }
}

void Manager::LoadStatsInGame() {
  bestScore = StoredTally(Keys::BEST_SCORE);
  totCoinsCollectedSinceYourFirstPlay = StoredTally(Keys::TOTAL_COINS_COLLECTED);
  totBoostsCollected = StoredTally(Keys::TOTAL_BOOSTS_COLLECTED);
  totBulletCollected = StoredTally(Keys::TOTAL_BULLETS_COLLECTED);
  totMagnetCollected = StoredTally(Keys::TOTAL_MAGNET_COLLECTED);
  totShieldCollected = StoredTally(Keys::TOTAL_SHIELD_COLLECTED);
  totEyeCollected = StoredTally(Keys::TOTAL_EYE_COLLECTED);
  totSlowMowCollected = StoredTally(Keys::TOTAL_SLOW_MOW_COLLECTED);
  totRarePatternSolved = StoredTally(Keys::TOTAL_RARE_PATTERN_SOLVED);
  totalCoinsOwned = StoredTally(Keys::COINS_AMOUNT);
  expReached = StoredTally(Keys::XP_LEVEL);
  scoreMultiplayerFactor = UIManager::reachedLevel;
  speed += static_cast<float>(UIManager::reachedLevel) / 10.0f;
  Show(scoreMultiplayerTxt, "x" + std::to_string(scoreMultiplayerFactor));
}

// Widened to 64 bits so the product cannot overflow before it is clamped. From level 19 the result
// is 100 or more, which no draw in GenerateAll exceeds, so every gate is a letter row.
int Manager::LoadLuckyPatternPercentage(int upgradeLevel) { return Clamped(int64_t{upgradeLevel} * 5 + 5); }
