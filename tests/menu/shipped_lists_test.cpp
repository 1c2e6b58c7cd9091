// The shipped upgrade and colour lists against the code that gives them meaning: each upgrade the
// page sells is one thing a run reads from its level, and each colour's lock is the rule that opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/color.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "setup/MenuCatalogue.h"
#include "ship/LookNames.h"
#include "ship/Player.h"
#include "support/game_fixture.h"

namespace {

class ShippedListsTest : public GameTest {
 protected:
  // A fresh store holding only what `store` writes, and the game scene's first frame on it.
  Manager& FreshRun(const std::function<void()>& store = {}) {
    SceneManager::Close();
    PlayerPrefs::OpenInMemory();
    if (store) store();
    OpenGame();
    RunFrames(1);
    return manager();
  }
};

// What a run takes from the upgrade levels, read once the ship is placed.
std::vector<int> UpgradedValues(const Player& ship, const Manager& m) {
  return {ship.shieldDuration, ship.magnetDuration, ship.slowMowDuration,         ship.boostDuration,
          ship.bulletDuration, ship.eyeDuration,    m.purcentageToSpawnLuckyBlock};
}

TEST_F(ShippedListsTest, TheUpgradesPageSellsEachLevelARunReadsAndNothingElse) {
  std::vector<std::string> keys;
  for (const menu::UpgradeOffer& offer : menu::ReadUpgrades()) keys.push_back(offer.key);
  const auto levelOf = [&](const std::string& raised) {
    Manager& m = FreshRun([&] {
      if (!raised.empty()) PlayerPrefs::SetInt(raised, 4);
    });
    const std::vector<int> values = UpgradedValues(*PlaceShip({0, -3}).GetComponent<Player>(), m);
    Release(ScreenOf({0, -3.5f}));
    RunFrames(1);
    return values;
  };
  const std::vector<int> base = levelOf("");
  std::vector<int> raisedBy(base.size(), 0);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const std::vector<int> raised = levelOf(key);
    int moved = 0;
    for (size_t i = 0; i < base.size(); ++i) {
      if (raised[i] == base[i]) continue;
      ++moved;
      ++raisedBy[i];
    }
    EXPECT_EQ(moved, 1) << "a level a run does not read, or one that moves several things";
  }
  EXPECT_EQ(raisedBy, std::vector<int>(base.size(), 1)) << "each upgrade a run reads is on the page once";
}

// The codes a save holds (the chosen colours and the opened locks): a code changed in the list
// would leave a player's choice and unlocks pointing at nothing.
TEST_F(ShippedListsTest, TheColourCodesAndHowEachOpensStayAsSavesKnowThem) {
  enum class Opens { Free, Quest, Link };
  struct Pinned {
    const char* code;
    Opens opens;
  };
  const std::vector<Pinned> pinned{
      {"FD0D4EFF", Opens::Free},  {"ECECECFF", Opens::Free},  {"FF8A00FF", Opens::Free},
      {"FFD23DFF", Opens::Free},  {"2EE6A6FF", Opens::Free},  {"30A8FFFF", Opens::Free},
      {"8A5CFFFF", Opens::Free},  {"FF729AFF", Opens::Quest}, {"18C39AFF", Opens::Quest},
      {"94E5A9FF", Opens::Quest}, {"040303FF", Opens::Quest}, {"78D48FFF", Opens::Quest},
      {"D45AFFFF", Opens::Quest}, {"817B7DFF", Opens::Quest}, {"DCFD0DFF", Opens::Quest},
      {"BE0DFDFF", Opens::Quest}, {"6CF0FFFF", Opens::Quest}, {"4EEAC4FF", Opens::Quest},
      {"FFFFFFFF", Opens::Link},
  };
  const auto offers = menu::ReadColours();
  ASSERT_EQ(offers.size(), pinned.size());
  for (size_t i = 0; i < offers.size(); ++i) {
    SCOPED_TRACE(pinned[i].code);
    EXPECT_EQ(offers[i].code, pinned[i].code);
    EXPECT_EQ(offers[i].free, pinned[i].opens == Opens::Free);
    EXPECT_EQ(offers[i].link, pinned[i].opens == Opens::Link);
  }
  const auto offerOf = [&](std::string_view code) {
    return std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.code == code; });
  };
  for (std::string_view code : {kDefaultPrimaryColor, kDefaultSecondaryColor}) {
    ASSERT_NE(offerOf(code), offers.end()) << code;
    EXPECT_TRUE(offerOf(code)->free) << code << " is worn before anything is unlocked";
  }
  ASSERT_NE(offerOf(UIManager::rateUsColorCode), offers.end());
  EXPECT_TRUE(offerOf(UIManager::rateUsColorCode)->link);
}

// A quest's sentence names what the game counts and the number that opens the lock: one less
// leaves it shut. Every colour the rules open, swept over each count, has a lock in the list.
TEST_F(ShippedListsTest, EachQuestOpensAtItsOwnNumberAndTheRulesOpenNoColourWithoutALock) {
  using Count = std::function<void(Manager&, int)>;
  struct Counted {
    const char* firstWord;
    Count set;
    std::vector<int> sweep;
  };
  const Count deaths = [](Manager&, int n) { PlayerPrefs::SetInt(Keys::TOTAL_DEATHS, n); };
  std::vector<int> upToAThousand(1001);
  for (int i = 0; i <= 1000; ++i) upToAThousand[static_cast<size_t>(i)] = i;
  std::vector<int> powersOfTen;
  for (int64_t p = 1; p <= 1'000'000'000; p *= 10)
    powersOfTen.insert(powersOfTen.end(), {static_cast<int>(p - 1), static_cast<int>(p)});
  const std::vector<Counted> counts{
      {"Crash", deaths, upToAThousand},
      {"Collect", [](Manager& m, int n) { m.totCoinsCollectedSinceYourFirstPlay = n; }, powersOfTen},
      {"Spell", [](Manager& m, int n) { m.totRarePatternSolved = n; }, upToAThousand},
      {"Pick", [](Manager& m, int n) { m.totEyeCollected = n; }, upToAThousand},
  };
  const auto opened = [](const std::string& code) {
    return PlayerPrefs::HasKey(code + std::string(Keys::QUEST));
  };

  std::vector<std::string> locks;
  for (const menu::ColourOffer& offer : menu::ReadColours()) {
    if (offer.free || offer.link) continue;
    SCOPED_TRACE(offer.code + ": " + offer.quest);
    locks.push_back(offer.code);
    const std::string first = offer.quest.substr(0, offer.quest.find(' '));
    const auto counted =
        std::find_if(counts.begin(), counts.end(), [&](const Counted& c) { return first == c.firstWord; });
    ASSERT_NE(counted, counts.end()) << "a quest the game counts nothing for";
    std::string digits;
    for (char c : offer.quest) {
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    ASSERT_FALSE(digits.empty());
    const int number = std::stoi(digits);
    for (int n : {number - 1, number}) {
      Manager& m = FreshRun();
      counted->set(m, n);
      m.CheckAchievementToUnlockColor();
      EXPECT_EQ(opened(offer.code), n == number) << "at " << n;
    }
  }

  for (const Counted& counted : counts) {
    SCOPED_TRACE(counted.firstWord);
    Manager& m = FreshRun();
    for (int n : counted.sweep) {
      m.colorUnlockedAchivmentColor->color = Color::Clear();
      counted.set(m, n);
      m.CheckAchievementToUnlockColor();
      if (m.colorUnlockedAchivmentColor->color == Color::Clear()) continue;
      const bool listed = std::any_of(locks.begin(), locks.end(), [&](const std::string& code) {
        return opened(code) &&
               ColorUtility::ParseHtmlString("#" + code) == m.colorUnlockedAchivmentColor->color.WithAlpha(1);
      });
      EXPECT_TRUE(listed) << "a colour opened at " << n << " has no lock in the list";
    }
  }
}

}  // namespace
