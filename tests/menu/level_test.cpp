/*
 * Checks how the menu turns stored numbers into what the player reads: experience into a level,
 * two fill images and their captions, and lifetime counters into a two-column table. A test writes
 * to PlayerPrefs first and then calls Open, which builds a small menu and wires its labels and
 * images to the conductor. Results are read back through the fixture's pointers, the static
 * UIManager::reachedLevel and the menu's current state.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/UIManager.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "support/menu_fixture.h"

namespace {

// The menu's level badge, the level block of the small alert and the big alert's columns.
class LevelTest : public ConductorTest {
 protected:
  // Plain pointers to parts the scene creates. They are null until Open runs its callback, and
  // another Open points them at the new parts.
  Label* badge = nullptr;
  Image* badgeFill = nullptr;
  Label* levelValues = nullptr;
  Label* expValues = nullptr;
  Image* bar = nullptr;
  Label* alertTitle = nullptr;
  Label* alertMsg = nullptr;
  GameObject* levelBlock = nullptr;
  Label* bigTitle = nullptr;
  Label* names = nullptr;
  Label* numbers = nullptr;

  void Open() {
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
    OpenMenu([this](Scene& s, UIManager& c) {
      badge = &AddLabel("Badge");
      badgeFill = &s.CreateObject("BadgeFill", canvas).AddComponent<Image>();
      levelValues = &AddLabel("MyLevel");
      expValues = &AddLabel("Exp");
      bar = &s.CreateObject("Bar", canvas).AddComponent<Image>();
      alertTitle = &AddLabel("AlertTitle");
      // Starts with text, so that the later check for an empty message proves it was cleared.
      alertMsg = &AddLabel("AlertMsg", "a message");
      levelBlock = &s.CreateObject("LevelStuff", canvas);
      // Hidden at first, so finding it active later shows that the button opened it.
      levelBlock->SetActive(false);
      bigTitle = &AddLabel("BigTitle");
      names = &AddLabel("Names");
      numbers = &AddLabel("Numbers");
      c.levelReachedTxt = *badge;
      c.levelImg = *badgeFill;
      c.myLevelValuesTxt = *levelValues;
      c.expValuesTxt = *expValues;
      c.myLevelProgressBar = *bar;
      c.alertTitle = *alertTitle;
      c.alertMsg = *alertMsg;
      c.LevelStuffPanel = *levelBlock;
      c.bisgMsgalertTitle = *bigTitle;
      c.bisgMsgalertMsg = *names;
      c.statsMsgTxt = *numbers;
    });
  }
};

// Level 1 runs from 0 to 999; a later level begins at 1000 * 2^(level - 2) and ends at twice that.
// The fills measure progress inside the level, while the caption counts total experience: 1500
// lies halfway from 1000 to 2000, so the fill is 0.5 beside "1500 / 2000". One point short of
// level 20 the fill is 131071999 / 131072000, which the 1e-6 tolerance accepts as 1.
TEST_F(LevelTest, TheLevelFollowsTheExperienceCurve) {
  const struct {
    int xp;
    int level;
    float fill;
    const char* levelText;
    const char* expText;
  } cases[] = {
      {0, 1, 0, "1/20", "0 / 1000"},
      {999, 1, 0.999f, "1/20", "999 / 1000"},
      {1000, 2, 0, "2/20", "1000 / 2000"},
      {1500, 2, 0.5f, "2/20", "1500 / 2000"},
      {4000, 4, 0, "4/20", "4000 / 8000"},
      {1000 * (1 << 18) - 1, 19, 1, "19/20", "262143999 / 262144000"},
      {1000 * (1 << 18), 20, 1, "MAX", "MAX"},
      {2'000'000'000, 20, 1, "MAX", "MAX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xp);
    PlayerPrefs::SetInt(Keys::XP_LEVEL, c.xp);
    Open();
    // Static, so it outlives a menu and holds the previous case's level until the new one sets it.
    EXPECT_EQ(UIManager::reachedLevel, c.level);
    EXPECT_EQ(badge->text, std::to_string(c.level));
    EXPECT_NEAR(badgeFill->fillAmount, c.fill, 1e-6f);
    EXPECT_NEAR(bar->fillAmount, c.fill, 1e-6f);
    EXPECT_EQ(levelValues->text, c.levelText);
    EXPECT_EQ(expValues->text, c.expText);
  }
}

// The argument is the level being completed: 1 gives 1000, the total at which level 2 begins.
// Level 20 still has a value here, although the menu shows MAX from there on.
TEST_F(LevelTest, TheCurveIsTheRunsCurve) {
  const struct {
    int level, xp;
  } cases[] = {{0, 0}, {1, 1000}, {2, 2000}, {3, 4000}, {19, 262'144'000}, {20, 524'288'000}};
  for (const auto& c : cases) EXPECT_EQ(UIManager::expNeededToReachLevel(c.level), c.xp) << c.level;
}

TEST_F(LevelTest, MyLevelShowsTheLevelBlockInTheSmallAlert) {
  Open();
  conductor->ShowMyLevelStatsBtn();
  EXPECT_EQ(alertTitle->text, "My Level");
  EXPECT_EQ(alertMsg->text, "");
  EXPECT_FALSE(alertMsg->gameObject().activeSelf());
  EXPECT_TRUE(levelBlock->activeSelf());
  EXPECT_EQ(menu->currentState(), "ShowAlertMsg");
}

TEST_F(LevelTest, TheStatisticsShowInTwoColumnsWithTheAverageOfTheBestScoreOverTheDeaths) {
  // 250 / 3 is 83.33, shown as 83. The pickup counters below all differ, so two swapped rows would
  // fail the comparison.
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 250);
  PlayerPrefs::SetInt(Keys::TOTAL_DEATHS, 3);
  PlayerPrefs::SetInt(Keys::TOTAL_COINS_COLLECTED, 1234);
  PlayerPrefs::SetInt(Keys::TOTAL_BOOSTS_COLLECTED, 5);
  PlayerPrefs::SetInt(Keys::TOTAL_BULLETS_COLLECTED, 6);
  PlayerPrefs::SetInt(Keys::TOTAL_EYE_COLLECTED, 7);
  PlayerPrefs::SetInt(Keys::TOTAL_MAGNET_COLLECTED, 8);
  PlayerPrefs::SetInt(Keys::TOTAL_SHIELD_COLLECTED, 9);
  PlayerPrefs::SetInt(Keys::TOTAL_SLOW_MOW_COLLECTED, 10);
  PlayerPrefs::SetInt(Keys::TOTAL_RARE_PATTERN_SOLVED, 11);
  Open();
  conductor->ShowStats();
  EXPECT_EQ(menu->currentState(), "BigAlertMsg");
  EXPECT_EQ(bigTitle->text, "Stats :");
  // Rows of the two labels pair up by position and colour, so a row added or moved in one needs
  // the same change in the other. The comparison is exact, down to the spaces before each line
  // break.
  EXPECT_EQ(names->text,
            "Best <color=#DAFF62FF>Score</color>  \n"
            "average <color=#FF9576FF>Score</color>  \n"
            "Total <color=#E9C402FF>Coins</color> Collected  \n"
            "Total <color=#FF5252FF>Deaths</color>   \n"
            "Total <color=#D164F8FF>Boosts</color> Collected  \n"
            "Total <color=#30DBF4FF>Bullets</color> Collected  \n"
            "Total <color=#18C39AFF>Truth Eyes</color> Collected  \n"
            "Total <color=#DAA3B2FF>Magnet</color> Collected  \n"
            "Total <color=#C4DAA3FF>Shield</color> Collected  \n"
            "Total <color=#9DFF00FF>Slow Mow</color> Collected  \n"
            "Total <color=#F76FFFFF>Lucky Pattern</color> Solved  \n");
  EXPECT_EQ(numbers->text,
            "<color=#DAFF62FF>250</color>\n"
            "<color=#FF9576FF>83</color>\n"
            "<color=#E9C402FF>1234</color>\n"
            "<color=#FF5252FF>3</color>\n"
            "<color=#D164F8FF>5</color>\n"
            "<color=#30DBF4FF>6</color>\n"
            "<color=#18C39AFF>7</color>\n"
            "<color=#DAA3B2FF>8</color>\n"
            "<color=#C4DAA3FF>9</color>\n"
            "<color=#9DFF00FF>10</color>\n"
            "<color=#F76FFFFF>11</color>\n");
}

// No deaths are stored here, so the average has no divisor and must read 0, not 250.
TEST_F(LevelTest, WithNoDeathsTheAverageReadsZero) {
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 250);
  Open();
  conductor->ShowStats();
  // Cutting at the coins row's colour tag leaves the first two rows.
  EXPECT_EQ(numbers->text.substr(0, numbers->text.find("<color=#E9C402FF>")),
            "<color=#DAFF62FF>250</color>\n<color=#FF9576FF>0</color>\n");
}

}  // namespace
