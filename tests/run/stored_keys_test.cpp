// Every key the game stores, letter for letter: a key that changes its text loses what players have
// saved under it, so each one is written out here once and never derived from the game's own names.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "menu/ColorCheckAvailabilty.h"
#include "menu/PowUpUpgradePanel.h"
#include "menu/SkinShower.h"
#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"

namespace {

TEST(StoredKeysTest, EveryNamedKeyKeepsItsText) {
  const struct {
    std::string_view key;
    std::string_view text;
  } keys[] = {
      {Keys::BEST_SCORE, "BestScore"},
      {Keys::TOTAL_COINS_COLLECTED, "totCoinsCollected"},
      {Keys::TOTAL_BOOSTS_COLLECTED, "totBoostsCollected"},
      {Keys::TOTAL_BULLETS_COLLECTED, "totBulletCollected"},
      {Keys::TOTAL_MAGNET_COLLECTED, "totMagnetCollected"},
      {Keys::TOTAL_SHIELD_COLLECTED, "totShieldCollected"},
      {Keys::TOTAL_EYE_COLLECTED, "totEyeCollected"},
      {Keys::TOTAL_SLOW_MOW_COLLECTED, "totSlowMowCollected"},
      {Keys::TOTAL_RARE_PATTERN_SOLVED, "totRarePatternSolved"},
      {Keys::TOTAL_DEATHS, "totDeaths"},
      {Keys::DAY_IN_ROW_REWARD, "dayInRowReward"},
      {Keys::NEXT_TIME_STAMP_REWARD, "nextTimeStampReward"},
      {Keys::XP_LEVEL, "expLevel"},
      {Keys::COINS_AMOUNT, "coinsAmount"},
      {Keys::DIAMONDS_AMOUNT, "diamonAmount"},
      {Keys::MUSIC, "music"},
      {Keys::SFX, "sfx"},
      {Keys::POW_UP_LUCKY_PATTERN, "luckyPat"},
      {Keys::BULLET, "Bullet"},
      {Keys::MAGNET, "Magnet"},
      {Keys::SLOW_MOW, "SlowMow"},
      {Keys::SHIELD, "Shield"},
      {Keys::EYE, "Eye"},
      {Keys::BOOST, "Boost"},
      {Keys::SHIP_SKIN, "skinOwned"},
      {Keys::TRAIL_SKIN, "trailOwned"},
      {Keys::SHIP_SKIN_SELECTED, "playerSkin"},
      {Keys::TRAIL_SKIN_SELECTED, "playerTrailSkin"},
      {Keys::PRIMARY_COLOR, "primCol"},
      {Keys::SECONDARY_COLOR, "secCol"},
      {Keys::QUEST, "Quest"},
      {Keys::FIRST_TIME_GAME_OPEN, "firstTime_03"},
      {Keys::HINT_TOUCH, "hintTouch"},
      {Keys::HINT_ANSWER_ROW, "hintAnswerRow"},
      {Keys::HINT_LETTER_GRID, "hintLetterGrid"},
      {Keys::HINT_VOLLEY, "hintVolley"},
      {Keys::HINT_BOSS, "hintBoss"},
      {Keys::HINT_POWER_UP, "hintPowerUp"},
  };
  std::set<std::string_view> seen;
  for (const auto& k : keys) {
    EXPECT_EQ(k.key, k.text);
    EXPECT_TRUE(seen.insert(k.key).second) << k.text << " is named twice";
  }
}

// The keys the menu builds from its lists (what the shop sold, the colours unlocked, the upgrade
// levels): with each of them stored, the real menu shows every card owned, every colour open and
// every upgrade at its level.
class MenuKeysTest : public EngineTest {
 protected:
  template <class T>
  static std::vector<T*> All() {
    std::vector<T*> found;
    std::function<void(Transform&)> walk = [&](Transform& t) {
      if (T* c = t.gameObject().GetComponent<T>()) found.push_back(c);
      for (Transform* child : t.children()) walk(*child);
    };
    for (GameObject* root : SceneManager::GetActiveScene()->Roots()) walk(root->transform());
    return found;
  }
};

TEST_F(MenuKeysTest, TheKeysBuiltFromTheMenusListsKeepTheirText) {
  const char* owned[] = {"skinOwnedNeedle",   "skinOwnedTwin",     "skinOwnedSaucer", "skinOwnedBat",
                         "skinOwnedBrick",    "skinOwnedCrescent", "skinOwnedHalo",   "trailOwnedComet",
                         "trailOwnedRainbow", "trailOwnedFlame",   "trailOwnedPlasma"};
  const char* unlocked[] = {"FF729AFFQuest", "18C39AFFQuest", "94E5A9FFQuest", "040303FFQuest",
                            "78D48FFFQuest", "D45AFFFFQuest", "817B7DFFQuest", "DCFD0DFFQuest",
                            "BE0DFDFFQuest", "6CF0FFFFQuest", "4EEAC4FFQuest", "FFFFFFFFQuest"};
  const char* upgrades[] = {"Shield", "Magnet", "SlowMow", "Boost", "Bullet", "Eye", "luckyPat"};
  for (const char* key : owned) PlayerPrefs::SetInt(key, 1);
  for (const char* key : unlocked) PlayerPrefs::SetInt(key, 1);
  for (const char* key : upgrades) PlayerPrefs::SetInt(key, 2);
  PlayerPrefs::SetInt("firstTime_03", 1);
  RegisterScenes();
  SceneManager::Open(kMainMenu);
  RunFrames(2);
  UIManager& conductor = *SceneManager::GetActiveScene()->Find("Canvas")->GetComponent<UIManager>();
  conductor.ShopBtn();
  RunSeconds(0.5f);

  size_t cards = 0;
  for (SkinShower* card : All<SkinShower>()) {
    if (card->skinName == "Rocket") continue;  // owned from the start, under no key
    SCOPED_TRACE(card->gameObject().name);
    ++cards;
    EXPECT_FALSE(card->BuySkinBtn->activeSelf()) << "shown as not bought";
  }
  EXPECT_EQ(cards, std::size(owned));

  const std::vector<ColorCheckAvailabilty*> locks = All<ColorCheckAvailabilty>();
  EXPECT_EQ(locks.size(), 2 * std::size(unlocked)) << "a lock per colour on each of the two panels";
  for (ColorCheckAvailabilty* lock : locks) {
    SCOPED_TRACE(lock->btnColor->gameObject().name);
    EXPECT_FALSE(lock->lockBtn->gameObject().activeSelf()) << "still locked";
  }

  conductor.ShopToUpgradeMenuButton();
  RunSeconds(0.5f);
  const std::vector<PowUpUpgradePanel*> panels = All<PowUpUpgradePanel>();
  EXPECT_EQ(panels.size(), std::size(upgrades));
  for (PowUpUpgradePanel* panel : panels) {
    SCOPED_TRACE(panel->powUpName);
    EXPECT_EQ(panel->currentLevel, 2);
  }
}

}  // namespace
