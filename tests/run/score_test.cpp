#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class ScoreTest : public GameTest {
 protected:
  // The returned reference belongs to the scene just opened, so a test that opens again must use
  // the new one. A call without bestScore stores 0 over any earlier best.
  Manager& Open(int16_t playerLevel, int bestScore = 0) {
    UIManager::reachedLevel = playerLevel;
    PlayerPrefs::SetInt(Keys::BEST_SCORE, bestScore);
    OpenGame();
    RunFrames(1);
    return manager();
  }
};

TEST_F(ScoreTest, GainsAreMultipliedByTheLevelAndShownAtASizeThatGrowsWithThem) {
  struct Case {
    int16_t level;
    int points;
    int gain;
    // Second line of the popup. Its size follows the gain but stays within 80 to 200: 30 * 3 = 90
    // is drawn at 90, 20 * 1 at 80 and 100 * 4 = 400 at 200.
    const char* shown;
  };
  const Case cases[] = {
      {3, 30, 90, "<size=90>+90</size>"},      // a row of four boxes at level 3
      {1, 20, 20, "<size=80>+20</size>"},      // small gains are drawn at 80
      {4, 100, 400, "<size=200>+400</size>"},  // and big ones at 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Manager& m = Open(c.level);
    m.IncrementScoreForLetterBlock(c.points);
    EXPECT_EQ(m.score, c.gain);
    EXPECT_EQ(m.scoreToShow, c.gain);
    EXPECT_EQ(m.scoreText->text, std::to_string(c.gain));
    const std::string& popup = m.motivationalScoreText->text;
    EXPECT_NE(popup.find(std::string("\n") + c.shown), std::string::npos) << popup;
    // Any of the motivational strings will do before the line break; the test does not depend on
    // which one was drawn.
    EXPECT_NE(std::find(m.motivationalStrings.begin(), m.motivationalStrings.end(),
                        popup.substr(0, popup.find('\n'))),
              m.motivationalStrings.end());
    EXPECT_TRUE(m.myAnim->isPlaying("ScoreInc"));
  }
}

TEST_F(ScoreTest, QuietGainsAndAPenaltyThatNeverGoesBelowZero) {
  Manager& m = Open(2);
  m.IncrementScoreForDistanc(3);
  m.IncrementScoreForBullet(10);
  // At level 2 both gains are doubled: (3 + 10) * 2 = 26.
  EXPECT_EQ(m.scoreToShow, 26);
  EXPECT_EQ(m.score, 26);
  // 25 - 40 would be -15, so both fields stop at 0. The popup still shows the whole 40, and the
  // level 2 does not double it.
  m.scoreToShow = m.score = 25;
  m.DecreaseScore(40, Color::Red());
  EXPECT_EQ(m.score, 0);
  EXPECT_EQ(m.scoreToShow, 0);
  EXPECT_NE(m.motivationalScoreText->text.find("\n<size=120>-40</size>"), std::string::npos);
  EXPECT_EQ(m.motivationalScoreText->color, Color::Red());
  EXPECT_EQ(m.scoreText->text, "0");
}

// The score becomes the best score, experience and coins: at the top of the range it stays there.
TEST_F(ScoreTest, EveryGainStopsAtTheLargestScore) {
  const struct {
    const char* what;
    void (Manager::*gain)(int);
  } cases[] = {{"a letter grid", &Manager::IncrementScoreForLetterBlock},
               {"distance", &Manager::IncrementScoreForDistanc},
               {"a bullet", &Manager::IncrementScoreForBullet}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Manager& m = Open(20);
    m.score = m.scoreToShow = INT_MAX - 10;
    (m.*c.gain)(100);
    EXPECT_EQ(m.score, INT_MAX);
    EXPECT_EQ(m.scoreToShow, INT_MAX);
    EXPECT_EQ(m.scoreText->text, std::to_string(INT_MAX));
  }
}

TEST_F(ScoreTest, RemainingScoreShowsTheDifferenceThenHidesOnceTheBestIsPassed) {
  Manager& m = Open(1, 500);
  EXPECT_EQ(m.remainingScoreTxt->text, "500");
  m.IncrementScoreForDistanc(490);
  EXPECT_EQ(m.remainingScoreTxt->text, "10");
  RunFrames(1);
  EXPECT_FALSE(m.isBestScoreReached);
  m.IncrementScoreForDistanc(20);
  EXPECT_EQ(m.remainingScoreTxt->text, "-10") << "the moment it is passed";
  // 490 + 20 = 510 is 10 past the best of 500: the label takes the raw difference, while the field
  // is held at 0.
  EXPECT_EQ(m.remainingScore, 0);
  RunFrames(1);
  EXPECT_TRUE(m.isBestScoreReached);
  EXPECT_EQ(m.myAnim->currentState(), "HideRemainingScore");
}

TEST_F(ScoreTest, CountersFollowTheirTagsAndUnknownTagsAreLogged) {
  using Counter = int Manager::*;
  struct Named {
    const char* name;
    Counter field;
  };
  // All seven counters are compared after each tag, so a tag that also moves the wrong counter
  // fails.
  const Named counters[] = {
      {"totBoostsCollected", &Manager::totBoostsCollected},
      {"totBulletCollected", &Manager::totBulletCollected},
      {"totMagnetCollected", &Manager::totMagnetCollected},
      {"totShieldCollected", &Manager::totShieldCollected},
      {"totEyeCollected", &Manager::totEyeCollected},
      {"totSlowMowCollected", &Manager::totSlowMowCollected},
      {"totRarePatternSolved", &Manager::totRarePatternSolved},
  };
  struct Case {
    const char* tag;
    Counter moved;  // null: nothing moves and the tag is logged
  };
  const Case cases[] = {
      {"Boost", &Manager::totBoostsCollected},
      {"Bullet", &Manager::totBulletCollected},
      {"Magnet", &Manager::totMagnetCollected},
      {"Shield", &Manager::totShieldCollected},
      {"Eye", &Manager::totEyeCollected},
      {"SlowMow", &Manager::totSlowMowCollected},
      {"lettre", &Manager::totRarePatternSolved},
      {"Coin", nullptr},
      {"boost", nullptr},
      {"", nullptr},
  };
  Manager& m = Open(1);
  int start = 10;  // a counter overwritten rather than counted shows
  for (const Named& c : counters) m.*c.field = start++;
  Logged();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::vector<int> before;
    // The cases share one scene and the counts add up, so each is measured against the values just
    // before it. A null moved matches no field, which makes the expected change 0 for all of them.
    for (const Named& counter : counters) before.push_back(m.*counter.field);
    m.IncrementSkillStat(c.tag);
    for (size_t i = 0; i < std::size(counters); ++i) {
      EXPECT_EQ(m.*counters[i].field, before[i] + (counters[i].field == c.moved ? 1 : 0)) << counters[i].name;
    }
    const std::vector<std::string> expectedLog =
        c.moved ? std::vector<std::string>{} : std::vector<std::string>{"Skill tag not registred..."};
    EXPECT_EQ(Logged(), expectedLog);
  }
}

TEST_F(ScoreTest, AchievementsUnlockTheirColourOnceAndOnlyTheHighestTier) {
  struct Case {
    int deathsBefore;
    int lifetimeCoins;
    int words;
    int powerUps;
    std::vector<std::string> unlocked;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {"FF729AFF"}},                  // the first run ends
      {9, 10000, 0, 0, {"18C39AFF", "78D48FFF"}},  // tenth run, exactly 10,000 coins
      {3, 9999, 5, 0, {"DCFD0DFF"}},               // 9,999 is not enough
      {4, 100000, 20, 100, {"D45AFFFF", "6CF0FFFF", "4EEAC4FF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deathsBefore);
    Manager& m = Open(1);
    PlayerPrefs::SetInt(Keys::TOTAL_DEATHS, c.deathsBefore);
    m.totCoinsCollectedSinceYourFirstPlay = c.lifetimeCoins;
    m.totRarePatternSolved = c.words;
    m.totShieldCollected = c.powerUps;
    // Must come before the check: it counts the run that is ending, which turns the 9 stored
    // deaths into the tenth run.
    m.SaveSomeStats();
    m.CheckAchievementToUnlockColor();
    for (const std::string& code : c.unlocked) EXPECT_TRUE(PlayerPrefs::HasKey(code + "Quest")) << code;
    int total = 0;
    // Counts the unlocked colours over the whole list, so one unlocked beyond the expected set
    // fails. In the last case the total of 3 shows that the colours of the earlier cases stayed
    // locked.
    for (const char* code : {"FF729AFF", "18C39AFF", "94E5A9FF", "040303FF", "817B7DFF", "D45AFFFF",
                             "78D48FFF", "6CF0FFFF", "BE0DFDFF", "DCFD0DFF", "4EEAC4FF"}) {
      total += PlayerPrefs::HasKey(std::string(code) + "Quest");
    }
    EXPECT_EQ(total, static_cast<int>(c.unlocked.size()));
    // An empty store for the next case, or colours unlocked here would be counted there.
    PlayerPrefs::OpenInMemory();
  }
}

TEST_F(ScoreTest, AnUnlockedColourIsNotAnnouncedAgain) {
  Manager& m = Open(1);
  m.SaveColorWithHtmlForm("FF729AFF");
  EXPECT_EQ(m.myAnim->currentState(5), "ColorUnlockedAchivment");
  Color c;
  ColorUtility::TryParseHtmlString("#FF729AFF", c);
  EXPECT_EQ(m.colorUnlockedAchivmentColor->color.WithAlpha(1), c) << "the toast fades in";
  RunSeconds(3.5f);
  // The first toast has had time to finish. White serves as a marker: a second announcement would
  // paint the unlocked colour over it.
  m.colorUnlockedAchivmentColor->color = Color::White();
  m.SaveColorWithHtmlForm("FF729AFF");
  EXPECT_EQ(m.colorUnlockedAchivmentColor->color, Color::White());
  EXPECT_EQ(PlayerPrefs::GetInt("FF729AFFQuest", 0), 1);
}

}  // namespace
