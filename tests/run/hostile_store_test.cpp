#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "menu/UIManager.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class HostileStoreTest : public GameTest {};

// Stores no run of the game writes, played through a run that scores, collects and ends: nothing
// wraps around (the sanitizers' build would stop at the first signed overflow), and no counter or
// balance is left below zero.
TEST_F(HostileStoreTest, AFinalLossOnAnExtremeStoreSavesSaturatedValuesAndNothingNegative) {
  const std::string_view counters[] = {Keys::TOTAL_DEATHS, Keys::COINS_AMOUNT, Keys::XP_LEVEL,
                                       Keys::TOTAL_COINS_COLLECTED, Keys::TOTAL_BOOSTS_COLLECTED};
  const struct {
    const char* what;
    std::function<void()> store;
    int expectedDeaths;
  } cases[] = {
      {"everything at the largest int",
       [&] {
         for (auto key : counters) PlayerPrefs::SetInt(key, INT_MAX);
         PlayerPrefs::SetInt(Keys::BEST_SCORE, INT_MIN);
         PlayerPrefs::SetInt(Keys::POW_UP_LUCKY_PATTERN, INT_MAX);
         PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, INT_MAX);
       },
       INT_MAX},
      {"negative counters and balances",
       [&] {
         for (auto key : counters) PlayerPrefs::SetInt(key, -1000);
         PlayerPrefs::SetInt(Keys::BEST_SCORE, INT_MAX);
         PlayerPrefs::SetInt(Keys::POW_UP_LUCKY_PATTERN, INT_MIN);
         PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, -5);
       },
       1},  // read as none before, and this loss is the first
      {"text where a number belongs",
       [&] {
         for (auto key : counters) PlayerPrefs::SetString(key, "lots");
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::OpenInMemory();
    UIManager::reachedLevel = 1;  // as a fresh launch has it
    c.store();
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    Manager& m = manager();
    EXPECT_GE(m.purcentageToSpawnLuckyBlock, 0) << "a chance in per cent";
    m.IncrementSkillStat("Boost");
    m.IncrementTotCoinsCollected();  // a coin picked up
    m.IncrementScoreForLetterBlock(20);
    m.coinsAmount = 7;
    m.hasSecondChance = false;
    PlaceShip({0, -3});
    m.Lose(*ship(), {0, -3});
    RunSeconds(6);  // the summary counts the coins in
    Release(ScreenOf({0, -3.5f}));
    RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::TOTAL_DEATHS, -1), c.expectedDeaths);
    for (auto key : counters) EXPECT_GE(PlayerPrefs::GetInt(key, 0), 0) << key;
    EXPECT_GE(m.remainingScore, 0);
    if (c.expectedDeaths == INT_MAX) {
      for (auto key : counters) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), INT_MAX) << key << " stays at the top";
    }
  }
}

// The run opens on what the store holds: a best score, wallet or experience below zero is none.
TEST_F(HostileStoreTest, ARunStartsFromZeroWhereTheStoreHoldsLessThanNone) {
  PlayerPrefs::SetInt(Keys::BEST_SCORE, INT_MIN);
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, -1);
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, -5);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, -100);
  OpenGame();
  RunFrames(1);
  const Manager& m = manager();
  EXPECT_EQ(m.bestScore, 0);
  EXPECT_EQ(m.remainingScoreTxt->text, "0");
  EXPECT_EQ(m.finalCoinsText->text, "0");
  EXPECT_EQ(m.diamondsAmountTxt->text, "0");
  EXPECT_EQ(m.diamondsPausedAmountTxt->text, "0");
  EXPECT_EQ(m.expReached, 0);
  EXPECT_TRUE(WasLogged("prefs: \"BestScore\" holds -2147483648, read as 0"));
}

}  // namespace
