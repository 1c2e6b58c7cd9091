#include "run/Manager.h"

#include <algorithm>
#include <string>

#include "gates/Blocks.h"
#include "gates/EquationBlock.h"
#include "menu/UIManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "run/Keys.h"

namespace {

void Show(const Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void Manager::Start() {
  equationSolved = 0;
  LevelManager();
  speed = realSpeed;
  LoadStatsInGame();
  loserWordsString = {"SAD", "FOCUS", ":(", "unlucky"};
  remainingScore = bestScore;
  Show(remainingScoreTxt, std::to_string(remainingScore));
  if (motivationalScoreText) motivWordsColor = motivationalScoreText->color;
  myAudio = GetComponent<AudioSource>();
  myAnim = GetComponent<Animator>();
  Show(finalCoinsText, std::to_string(totalCoinsOwned));
  diamondsAmount = PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10);
  Show(diamondsAmountTxt, std::to_string(diamondsAmount));
  Show(diamondsPausedAmountTxt, std::to_string(diamondsAmount));
  purcentageToSpawnLuckyBlock = static_cast<int16_t>(PlayerPrefs::GetInt(Keys::POW_UP_LUCKY_PATTERN, 0) * 5 + 5);
  if (myAnim) myAnim->Play("ShowRemainingScore");
}

void Manager::Update() {
  if (!genAllFunctionCalled && isGameStarted && !isLost) {
    // Below 2.0 (the start of a Boost) the last period stands.
    if (speed >= 2.0f) generatePeriod = 7.5f / speed;
    StartRoutine(GenerateAll());
  }
  if (remainingScore == 0 && !isBestScoreReached) {
    if (myAnim) myAnim->Play("HideRemainingScore");
    isBestScoreReached = true;
  }
}

void Manager::LevelManager() {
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
      // The volley belongs to the obstacle spawner, which is not in the game yet.
      break;
    case ScheduleEffect::Boss:
      spawnBoss(step.value);
      break;
  }
}

void Manager::IncreaseEqSolvedValue() {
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
  if (isBlockToSpawn && canGenerateBlocks) {
    isBlockToSpawn = false;
    GenerateBlock();
  } else {
    isBlockToSpawn = true;
  }
  co_await Wait(generatePeriod);
  genAllFunctionCalled = false;
}

void Manager::spawnBoss(int16_t /*bossIndex*/) {
  StopAllRoutines();
  genAllFunctionCalled = true;
}

Routine Manager::DestroyBoss(Ref<GameObject> boss) {
  for (int i = 0; i < 3; ++i) {
    if (i > 0) co_await Wait(0.5f);
    if (!boss) co_return;
    if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(destructionSound);
    if (explositionEffects) {
      const Vector2 at = boss->transform().position() +
                         Vector2{static_cast<float>(Random::Range(-1, 1)), static_cast<float>(Random::Range(-1, 1))};
      Destroy(Instantiate(explositionEffects, at, 0, nullptr), 3);
    }
  }
}

void Manager::LoadStatsInGame() {
  bestScore = PlayerPrefs::GetInt(Keys::BEST_SCORE, 0);
  totCoinsCollectedSinceYourFirstPlay = PlayerPrefs::GetInt(Keys::TOTAL_COINS_COLLECTED, 0);
  totBoostsCollected = PlayerPrefs::GetInt(Keys::TOTAL_BOOSTS_COLLECTED, 0);
  totBulletCollected = PlayerPrefs::GetInt(Keys::TOTAL_BULLETS_COLLECTED, 0);
  totMagnetCollected = PlayerPrefs::GetInt(Keys::TOTAL_MAGNET_COLLECTED, 0);
  totShieldCollected = PlayerPrefs::GetInt(Keys::TOTAL_SHIELD_COLLECTED, 0);
  totEyeCollected = PlayerPrefs::GetInt(Keys::TOTAL_EYE_COLLECTED, 0);
  totSlowMowCollected = PlayerPrefs::GetInt(Keys::TOTAL_SLOW_MOW_COLLECTED, 0);
  totRarePatternSolved = PlayerPrefs::GetInt(Keys::TOTAL_RARE_PATTERN_SOLVED, 0);
  totalCoinsOwned = PlayerPrefs::GetInt(Keys::COINS_AMOUNT, 0);
  expReached = PlayerPrefs::GetInt(Keys::XP_LEVEL, 0);
  scoreMultiplayerFactor = UIManager::reachedLevel;
  speed += static_cast<float>(UIManager::reachedLevel) / 10.0f;
  Show(scoreMultiplayerTxt, "x" + std::to_string(scoreMultiplayerFactor));
}

int Manager::LoadLuckyPatternPercentage(int upgradeLevel) { return upgradeLevel * 5 + 5; }

void Manager::GenerateColor() {
  if (colors.empty()) return;  // the setup always gives a palette
  randColor = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
}

void Manager::GenerateBlock() {
  GenerateEquation();
  GenerateEquationBlock();
  if (!block || !blocksPos) return;  // the setup always gives both
  Transform& anchor = blocksPos->transform();
  GameObject& row = Instantiate(block, anchor.position(), 0, &anchor);
  newBlock = row;
  GenerateList();
  if (auto* blocks = row.GetComponent<Blocks>()) {
    blocks->GenerateBlocks();
    blocks->GenerateRandomNumbers(nums);
    blocks->ChangeBoxColors(randColor, indiceOfRightColor);
  }
  row.transform().SetPosition(anchor.position());
  nums = {};
}

void Manager::GenerateEquationBlock() {
  if (!equationBlock || !equationBlockPos) return;
  Transform& anchor = equationBlockPos->transform();
  GameObject& banner = Instantiate(equationBlock, anchor.position(), 0, &anchor);
  newEqBlock = banner;
  if (auto* eq = banner.GetComponent<EquationBlock>()) {
    eq->ChangeText(generatedEquations);
    eq->ChangeBackGroundColor(randColor);
  }
  banner.transform().SetPosition(anchor.position());
}

void Manager::IncrementScoreForLetterBlock(int points) {
  const int gain = points * scoreMultiplayerFactor;
  score += gain;
  scoreToShow += gain;
  if (motivationalScoreText) {
    motivationalScoreText->color = motivWordsColor;
    const std::string& word =
        motivationalStrings.empty()
            ? std::string()
            : motivationalStrings[static_cast<size_t>(Random::Range(0, static_cast<int>(motivationalStrings.size())))];
    motivationalScoreText->text = word + "\n<size=" + std::to_string(std::clamp(gain, 80, 200)) + ">+" +
                                  std::to_string(gain) + "</size>";
  }
  if (myAnim) myAnim->Play("ScoreInc");
  if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(collectSound);
  Show(scoreText, std::to_string(score));
  CalculationRemainingScore();
}

void Manager::CalculationRemainingScore() {
  remainingScore = bestScore - scoreToShow;
  Show(remainingScoreTxt, std::to_string(remainingScore));
  if (remainingScore < 0) remainingScore = 0;
}

void Manager::GenerateEquation() {
  const int a = Random::Range(minValue, maxValue);
  const int b = Random::Range(minValue, maxValue);
  const int c = Random::Range(minValue, maxValue);
  const std::string A = std::to_string(a), B = std::to_string(b), C = std::to_string(c);
  switch (level) {
    case 0:
      rightAnswer = a + b;
      generatedEquations = A + "+" + B;
      break;
    case 1: {
      const int e = Random::Range(minValue / 3, maxValue / 3);
      rightAnswer = a - e;
      generatedEquations = A + "-" + std::to_string(e);
      break;
    }
    case 2:
      rightAnswer = a + b + c;
      generatedEquations = A + "+" + B + "+" + C;
      break;
    case 3:
      rightAnswer = a + b - c;
      generatedEquations = A + "+" + B + "-" + C;
      break;
    case 4:
      rightAnswer = a * b;
      generatedEquations = A + "x" + B;
      break;
    case 5:
      rightAnswer = a * b + c;
      generatedEquations = A + "x" + B + "+" + C;
      break;
    case 6:
      rightAnswer = a * b - c;
      generatedEquations = A + "x" + B + "-" + C;
      break;
    case 7:
      rightAnswer = a * b * c;
      generatedEquations = A + "x" + B + "x" + C;
      break;
    default:
      Debug::Log("ERRORRRR!");
      break;
  }
}

void Manager::GenerateList() {
  for (int i = 0; i < blockslength; ++i) {
    int candidate;
    do {
      candidate = rightAnswer + Random::Range(1, blockslength + 5);
    } while (candidate == rightAnswer || std::find(nums.begin(), nums.end(), candidate) != nums.end());
    nums.push_back(candidate);
  }
  const int p = Random::Range(0, static_cast<int>(nums.size()));
  indiceOfRightColor = static_cast<int16_t>(p);
  nums[static_cast<size_t>(p)] = rightAnswer;
}
