/*
 * Loads the saved totals into the menu and turns them into the level display and the statistics
 * alert. LoadStatsInGame fills the members first, then runs the daily reward, level and first-open
 * steps. ShowStats formats those members without reading the store again, so the load has to come
 * before it.
 */
#include <array>
#include <string>
#include <string_view>

#include "menu/UIManager.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "run/SavedNumbers.h"

namespace {

constexpr int kTopLevel = 20;

// A row of the statistics: the left column's line with its one coloured word; the right column
// shows the value in the same colour.
struct StatsRow {
  std::string_view before, colour, word, after;
};

// The order here is the order of the values in ShowStats, since the two are paired by index; a row
// moved here has to move there too.
constexpr std::array<StatsRow, 11> kStatsRows{{
    {"Best ", "DAFF62FF", "Score", "  "},
    {"average ", "FF9576FF", "Score", "  "},
    {"Total ", "E9C402FF", "Coins", " Collected  "},
    {"Total ", "FF5252FF", "Deaths", "   "},
    {"Total ", "D164F8FF", "Boosts", " Collected  "},
    {"Total ", "30DBF4FF", "Bullets", " Collected  "},
    {"Total ", "18C39AFF", "Truth Eyes", " Collected  "},
    {"Total ", "DAA3B2FF", "Magnet", " Collected  "},
    {"Total ", "C4DAA3FF", "Shield", " Collected  "},
    {"Total ", "9DFF00FF", "Slow Mow", " Collected  "},
    {"Total ", "F76FFFFF", "Lucky Pattern", " Solved  "},
}};

std::string Coloured(std::string_view colour, std::string_view text) {
  return "<color=#" + std::string(colour) + ">" + std::string(text) + "</color>";
}

void SetText(Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void UIManager::LoadStatsInGame() {
  bestScore = StoredTally(Keys::BEST_SCORE);
  totCoinsCollectedSinceYourFirstPlay = StoredTally(Keys::TOTAL_COINS_COLLECTED);
  totBoostsCollected = StoredTally(Keys::TOTAL_BOOSTS_COLLECTED);
  totBulletCollected = StoredTally(Keys::TOTAL_BULLETS_COLLECTED);
  totMagnetCollected = StoredTally(Keys::TOTAL_MAGNET_COLLECTED);
  totShieldCollected = StoredTally(Keys::TOTAL_SHIELD_COLLECTED);
  totEyeCollected = StoredTally(Keys::TOTAL_EYE_COLLECTED);
  totSlowMowCollected = StoredTally(Keys::TOTAL_SLOW_MOW_COLLECTED);
  totRarePatternSolved = StoredTally(Keys::TOTAL_RARE_PATTERN_SOLVED);
  totDeaths = StoredTally(Keys::TOTAL_DEATHS);
  LoadDailyRewardState();
  levelReachedDependingOnExp();
  FirstOpenCheck();
}

void UIManager::levelReachedDependingOnExp() {
  const int xp = StoredTally(Keys::XP_LEVEL);
  // Tries the highest level first, so the first threshold met is the level reached. Level n needs
  // expNeededToReachLevel(n - 1); if none is met, reachedLevel keeps its earlier value.
  for (int n = kTopLevel; n >= 1; --n) {
    if (xp >= expNeededToReachLevel(n - 1)) {
      reachedLevel = static_cast<int16_t>(n);
      break;
    }
  }
  SetText(levelReachedTxt, std::to_string(reachedLevel));
  // Stays full at the top level, which has no next threshold to measure against.
  float fill = 1;
  if (reachedLevel < kTopLevel) {
    const int from = expNeededToReachLevel(reachedLevel - 1);
    const int to = expNeededToReachLevel(reachedLevel);
    // The share of the way from this level's threshold to the next: with thresholds 100 and 300,
    // 150 points give 50 / 200 = 0.25. The text below shows the whole total instead, 150 / 300.
    fill = static_cast<float>(xp - from) / static_cast<float>(to - from);
    SetText(myLevelValuesTxt, std::to_string(reachedLevel) + "/" + std::to_string(kTopLevel));
    SetText(expValuesTxt, std::to_string(xp) + " / " + std::to_string(to));
  } else {
    SetText(myLevelValuesTxt, "MAX");
    SetText(expValuesTxt, "MAX");
  }
  if (levelImg) levelImg->fillAmount = fill;
  if (myLevelProgressBar) myLevelProgressBar->fillAmount = fill;
}

int UIManager::expNeededToReachLevel(int levelToReach) {
  return Manager::expNeededToReachLevel(levelToReach);
}

// The message is empty because its label is hidden while the level panel shows.
void UIManager::ShowMyLevelStatsBtn() { ShowAlertMsg("My Level", "", true); }

void UIManager::ShowStats() {
  // The best score over the deaths, as the statistics have always shown it.
  const int32_t average = totDeaths == 0 ? 0 : bestScore / totDeaths;
  // One value for each row of kStatsRows, in the same order. A value left out would still compile
  // and leave the last row at 0. The average is a whole division: a best score of 950 over 4
  // deaths gives 237.
  const std::array<int32_t, kStatsRows.size()> values{bestScore,
                                                      average,
                                                      totCoinsCollectedSinceYourFirstPlay,
                                                      totDeaths,
                                                      totBoostsCollected,
                                                      totBulletCollected,
                                                      totEyeCollected,
                                                      totMagnetCollected,
                                                      totShieldCollected,
                                                      totSlowMowCollected,
                                                      totRarePatternSolved};
  std::string names, numbers;
  for (size_t i = 0; i < kStatsRows.size(); ++i) {
    const StatsRow& row = kStatsRows[i];
    // Both columns end each row with one line break, which keeps a name level with its number.
    names += std::string(row.before) + Coloured(row.colour, row.word) + std::string(row.after) + "\n";
    numbers += Coloured(row.colour, std::to_string(values[i])) + "\n";
  }
  ShowBigAlertMsg("Stats :", names, numbers);
}
