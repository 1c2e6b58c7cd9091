/*
 * Keeps the score and the lifetime counters during a run and writes the counters out at its end.
 * Gains and losses change score and scoreToShow together, and gains also refresh the distance to
 * the best. Pickups only raise counters in memory; SaveSomeStats stores them, and
 * CheckAchievementToUnlockColor then turns the totals into colour unlocks. Sums that could pass
 * the range of an int are worked out in 64 bits and limited by Clamped or Tally.
 */
#include <algorithm>
#include <string>

#include "menu/UIManager.h"
#include "platform/core/random.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/LabelText.h"
#include "run/Manager.h"
#include "run/SavedNumbers.h"

// The loud way to score, with a word, an animation and a sound; AddQuietly changes the same
// numbers without them.
void Manager::IncrementScoreForLetterBlock(int points) {
  // The gain is limited before it is added, so the label shows the same amount the score receives.
  const int gain = Clamped(int64_t{points} * scoreMultiplayerFactor);
  score = Clamped(int64_t{score} + gain);
  scoreToShow = Clamped(int64_t{scoreToShow} + gain);
  if (motivationalScoreText) {
    motivationalScoreText->color = motivWordsColor;
    // The conditional makes a temporary string in both cases, which the reference keeps alive to
    // the end of the block.
    const std::string& word = motivationalStrings.empty()
                                  ? std::string()
                                  : motivationalStrings[static_cast<size_t>(
                                        Random::Range(0, static_cast<int>(motivationalStrings.size())))];
    // The text size follows the gain between 80 and 200: a gain of 30 is written at size 80, one
    // of 500 at size 200.
    motivationalScoreText->text = word + "\n<size=" + std::to_string(std::clamp(gain, 80, 200)) + ">+" +
                                  std::to_string(gain) + "</size>";
  }
  if (myAnim) myAnim->Play("ScoreInc");
  if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(collectSound);
  Show(scoreText, std::to_string(score));
  CalculationRemainingScore();
}

void Manager::CalculationRemainingScore() {
  // Measured against the best held in bestScore: 500 with 120 on the board leaves 380.
  remainingScore = Clamped(int64_t{bestScore} - scoreToShow);
  Show(remainingScoreTxt, std::to_string(remainingScore));
  if (remainingScore < 0) remainingScore = 0;
}

void Manager::IncrementScoreForDistanc(int points) { AddQuietly(points); }

void Manager::IncrementScoreForBullet(int points) { AddQuietly(points); }

void Manager::AddQuietly(int points) {
  const int gain = Clamped(int64_t{points} * scoreMultiplayerFactor);
  score = Clamped(int64_t{score} + gain);
  scoreToShow = Clamped(int64_t{scoreToShow} + gain);
  Show(scoreText, std::to_string(scoreToShow));
  CalculationRemainingScore();
}

// Takes points off without the multiplier that gains receive. The score stops at 0: losing 30 from
// 20 leaves both numbers at 0, while the label still says -30.
void Manager::DecreaseScore(int points, Color c) {
  if (motivationalScoreText) motivationalScoreText->color = c;
  scoreToShow -= points;
  score -= points;
  if (scoreToShow < 0) {
    scoreToShow = 0;
    score = 0;
  }
  if (motivationalScoreText && !loserWordsString.empty()) {
    const auto& word =
        loserWordsString[static_cast<size_t>(Random::Range(0, static_cast<int>(loserWordsString.size())))];
    motivationalScoreText->text = word + "\n<size=120>-" + std::to_string(points) + "</size>";
  }
  if (myAnim) myAnim->Play("ScoreInc");
  Show(scoreText, std::to_string(scoreToShow));
}

void Manager::IncrementTotCoinsCollected() {
  totCoinsCollectedSinceYourFirstPlay = Tally(int64_t{totCoinsCollectedSinceYourFirstPlay} + 1);
  if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(coinCollectSound);
}

// Finds the counter for a pickup's tag in a table of member pointers, so a new kind needs a row
// here as well as a line in SaveSomeStats. The match is exact, including case, and an unknown tag
// is only logged.
void Manager::IncrementSkillStat(std::string_view tag) {
  struct Counter {
    std::string_view tag;
    int Manager::*field;
  };
  static constexpr Counter kCounters[] = {
      {"Boost", &Manager::totBoostsCollected},    {"Bullet", &Manager::totBulletCollected},
      {"Magnet", &Manager::totMagnetCollected},   {"Shield", &Manager::totShieldCollected},
      {"Eye", &Manager::totEyeCollected},         {"SlowMow", &Manager::totSlowMowCollected},
      {"lettre", &Manager::totRarePatternSolved},
  };
  for (const Counter& c : kCounters) {
    if (c.tag == tag) {
      this->*c.field = Tally(int64_t{this->*c.field} + 1);
      return;
    }
  }
  Debug::Log("Skill tag not registred...");
}

// Writes the run's totals. The counters already include earlier runs and replace the stored
// values, while deaths and coins are read back and added to, so a second call for the same run
// would count those twice.
void Manager::SaveSomeStats() {
  PlayerPrefs::SetInt(Keys::TOTAL_COINS_COLLECTED, totCoinsCollectedSinceYourFirstPlay);
  // Counted when the run ends, so a crash that is revived adds no death of its own.
  PlayerPrefs::SetInt(Keys::TOTAL_DEATHS, Tally(int64_t{StoredTally(Keys::TOTAL_DEATHS)} + 1));
  PlayerPrefs::SetInt(Keys::TOTAL_BOOSTS_COLLECTED, totBoostsCollected);
  PlayerPrefs::SetInt(Keys::TOTAL_BULLETS_COLLECTED, totBulletCollected);
  PlayerPrefs::SetInt(Keys::TOTAL_MAGNET_COLLECTED, totMagnetCollected);
  PlayerPrefs::SetInt(Keys::TOTAL_SHIELD_COLLECTED, totShieldCollected);
  PlayerPrefs::SetInt(Keys::TOTAL_EYE_COLLECTED, totEyeCollected);
  PlayerPrefs::SetInt(Keys::TOTAL_SLOW_MOW_COLLECTED, totSlowMowCollected);
  PlayerPrefs::SetInt(Keys::TOTAL_RARE_PATTERN_SOLVED, totRarePatternSolved);
  // Needs scoreToShow and coinsAmount before the animations drain them: 200 stored, 57 points and
  // 3 coins give 200 + 5 + 3 = 208.
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT,
                      Tally(int64_t{StoredTally(Keys::COINS_AMOUNT)} + scoreToShow / 10 + coinsAmount));
}

// Runs after every finished run; SaveColorWithHtmlForm ignores colours already unlocked.
void Manager::CheckAchievementToUnlockColor() {
  const int deaths = PlayerPrefs::GetInt(Keys::TOTAL_DEATHS, 0);
  // Deaths rise by one per run, so an exact match meets each mark.
  if (deaths == 1) SaveColorWithHtmlForm("FF729AFF");
  if (deaths == 10) SaveColorWithHtmlForm("18C39AFF");
  if (deaths == 50) SaveColorWithHtmlForm("94E5A9FF");
  if (deaths == 100) SaveColorWithHtmlForm("040303FF");

  // A total can jump past a mark within one run, so these are ranges, tested from the highest
  // down; one run grants at most one colour from each ladder.
  const int coins = totCoinsCollectedSinceYourFirstPlay;
  if (coins > 9'999'999) {
    SaveColorWithHtmlForm("817B7DFF");
  } else if (coins > 99'999) {
    SaveColorWithHtmlForm("D45AFFFF");
  } else if (coins > 9'999) {
    SaveColorWithHtmlForm("78D48FFF");
  }

  if (totRarePatternSolved >= 20) {
    SaveColorWithHtmlForm("6CF0FFFF");
  } else if (totRarePatternSolved > 9) {
    SaveColorWithHtmlForm("BE0DFDFF");
  } else if (totRarePatternSolved > 4) {
    SaveColorWithHtmlForm("DCFD0DFF");
  }

  // The first term is widened so that six counters near the int limit still add up without
  // overflow.
  const int64_t powerUps = int64_t{totBoostsCollected} + totBulletCollected + totMagnetCollected +
                           totShieldCollected + totEyeCollected + totSlowMowCollected;
  if (powerUps >= 100) SaveColorWithHtmlForm("4EEAC4FF");
}

void Manager::SaveColorWithHtmlForm(const std::string& code) {
  // The key marks the colour as unlocked for good, so its announcement plays only once.
  const std::string key = code + std::string(Keys::QUEST);
  if (PlayerPrefs::HasKey(key)) return;
  PlayerPrefs::SetInt(key, 1);
  Color c;
  // The parser wants the leading # that the stored key leaves out. When one run unlocks several
  // colours, the label ends with the last one's.
  if (ColorUtility::TryParseHtmlString("#" + code, c) && colorUnlockedAchivmentColor) {
    colorUnlockedAchivmentColor->color = c;
  }
  if (myAnim) myAnim->Play("ColorUnlockedAchivment");
}
