/*
 * Plays losing, pausing and leaving a run against a real game scene, and checks both the panels
 * and what lands in the saved preferences. A first loss offers a revival; a second one, a refusal
 * or the end of the countdown leads to the summary, which saves the results and then counts them
 * up on screen. Most tests store preferences first, open the game, crash the ship through the
 * Manager and let frames or seconds pass before looking. That order matters, because the Manager
 * reads its saved state when the scene starts.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "menu/UIManager.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/scenes.h"
#include "platform/services/ads.h"
#include "platform/services/games.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "setup/Scenes.h"
#include "ship/Touch.h"
#include "support/game_fixture.h"

namespace {

class LosingTest : public GameTest {
 protected:
  // Stored values and UIManager::reachedLevel must be set before this call, since the frame run
  // here is when the Manager reads them. Generation is then held, so no row or obstacle can end
  // the run by itself. The returned reference belongs to this scene and must not be used after
  // another one is opened.
  Manager& Open() {
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    return manager();
  }
  // Calls Lose directly instead of steering into something, so a test decides exactly when the
  // loss happens. After a revival there is no ship until the next touch, so one is placed first;
  // that lets a test crash twice in a row.
  void Crash() {
    GameObject* s = ship();
    if (!s) s = &PlaceShip({0, -3});
    manager().Lose(*s, s->transform().position());
    Release(ScreenOf({0, -3.5f}));  // the player lifts the finger
    RunFrames(3);                   // the picture is taken one frame later, then the field is cleared
  }
  static bool Shown(const char* panel) {
    GameObject* o = SceneManager::GetActiveScene()->Find(panel);
    return o != nullptr;
  }
  // Interface point in reference units from the centre; the test screen maps them one to one.
  void Tap(Vector2 reference) {
    // The centre of the screen is at pixel (540, 960), so the diamond button at (0, -20) is
    // pressed at (540, 940). Press and release each get a frame of their own, so that the
    // interface sees both.
    Press({540 + reference.x, 960 + reference.y});
    RunFrames(1);
    Release({540 + reference.x, 960 + reference.y});
    RunFrames(1);
  }
};

TEST_F(LosingTest, TheFirstLossStopsTheWorldAndOffersDiamondsForARevival) {
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 5);
  RewardedVideo::Shared().SetFill(VideoFill::None);
  Manager& m = Open();
  PlaceShip({0, -3});
  // Kept before the crash sets the static speed to 0, to prove that the revival brings back the
  // same speed and not a default.
  const float speed = Manager::speed;
  Crash();
  EXPECT_TRUE(m.isLost);
  EXPECT_FLOAT_EQ(Manager::speed, 0);
  EXPECT_EQ(ship(), nullptr);
  EXPECT_FALSE(m.pauseBtn->activeSelf());
  EXPECT_FALSE(Camera::main()->GetComponent<AudioSource>()->enabled()) << "the music stops";
  EXPECT_TRUE(Shown("SecondChancePanel"));
  EXPECT_FALSE(m.hasSecondChance);
  EXPECT_TRUE(m.reviveDiamondsBtn->interactable);
  EXPECT_FALSE(m.reviveAdsBtn->interactable) << "no video is ready";

  Tap({0, -20});  // the diamond button
  // The revival costs 3 diamonds, 5 - 3 = 2. The fallback of 10 differs from the expected value,
  // so a missing key cannot pass for a correct payment.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10), 2);
  EXPECT_FALSE(m.isLost);
  EXPECT_FALSE(Manager::isGameStarted);
  EXPECT_FLOAT_EQ(Manager::speed, speed);
  EXPECT_TRUE(m.pauseBtn->activeSelf());
  EXPECT_TRUE(m.touch->fingerTuto->activeSelf());
  RunFrames(1);
  EXPECT_FALSE(Shown("SecondChancePanel"));

  PlaceShip({1, -2});  // the next touch brings a fresh ship
  EXPECT_TRUE(Manager::isGameStarted);
}

TEST_F(LosingTest, TwoDiamondsAreNotEnough) {
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 2);
  Manager& m = Open();
  Crash();
  EXPECT_FALSE(m.reviveDiamondsBtn->interactable);
  EXPECT_EQ(m.reviveDiamondsBtn->GetComponent<Image>()->color, (Color{1, 1, 1, 0.5f}));
  Tap({0, -20});
  EXPECT_TRUE(m.isLost) << "the switched-off button does nothing";
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10), 2);
}

TEST_F(LosingTest, TheSecondLossGoesStraightToTheSummary) {
  Manager& m = Open();
  Crash();
  // Paid from the 10 diamonds a fresh store starts with. The revival uses up the only second
  // chance, so the next crash ends the run, and TOTAL_DEATHS counts that one ending, not both
  // losses.
  m.ReviveUsingDimaonds();
  RunFrames(1);
  Crash();
  EXPECT_FALSE(Shown("SecondChancePanel"));
  EXPECT_TRUE(Shown("LosePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::TOTAL_DEATHS, 0), 1);
}

TEST_F(LosingTest, WalkingAwayOrDecliningReachesTheSummary) {
  Open();
  Crash();
  // With the three frames of Crash, about 4.85 s have passed here and about 5.25 s after the next
  // wait, so the countdown must end between the two.
  RunSeconds(4.8f);
  EXPECT_FALSE(Shown("LosePanel"));
  RunSeconds(0.4f);
  EXPECT_TRUE(Shown("LosePanel")) << "the countdown ran out";
  EXPECT_FALSE(Shown("SecondChancePanel"));
  // Long enough for another whole countdown, so one that was still running would end the run again
  // and raise the deaths to 2.
  RunSeconds(6);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::TOTAL_DEATHS, 0), 1) << "the run ended once";

  Open();
  Crash();
  RunSeconds(0.5f);  // the panel has popped up
  Tap({0, -440});    // "No thanks"
  EXPECT_TRUE(Shown("LosePanel"));
}

TEST_F(LosingTest, TwoDeadlyContactsInOneStepCostOnlyTheSecondChance) {
  Manager& m = Open();
  GameObject& s = PlaceShip({0, -3});
  m.Lose(s, {0, -3});
  // No frame runs between the two calls, as when two colliders touch the ship in the same physics
  // step. If the second call counted, it would find the second chance already spent and open the
  // summary.
  m.Lose(s, {0, -3});
  RunFrames(2);
  EXPECT_TRUE(Shown("SecondChancePanel"));
  EXPECT_FALSE(Shown("LosePanel"));
}

TEST_F(LosingTest, TheFinalLossSavesExactlyTheRunsResults) {
  // Every counter starts from its own stored value and moves during the run, so that two keys
  // swapped or a key left unwritten shows.
  const std::pair<std::string_view, int> stored[] = {
      {"coinsAmount", 100},
      {"totCoinsCollected", 40},
      {"expLevel", 300},
      {"BestScore", 50},
      {"totDeaths", 4},
      {"totBoostsCollected", 11},
      {"totBulletCollected", 22},
      {"totMagnetCollected", 33},
      {"totShieldCollected", 44},
      {"totEyeCollected", 55},
      {"totSlowMowCollected", 66},
      {"totRarePatternSolved", 77},
  };
  for (const auto& [key, value] : stored) PlayerPrefs::SetInt(key, value);
  // An in-memory store keeps the leaderboard report from leaving anything behind for other tests.
  GameServices::Open({"Ada", std::nullopt, ":memory:"});
  Manager& m = Open();
  m.IncrementScoreForDistanc(57);
  m.coinsAmount = 3;
  // Shield comes twice, so its total must rise by 2 while the others rise by 1; "lettre" is the
  // tag that counts towards totRarePatternSolved.
  for (const char* tag : {"Boost", "Bullet", "Magnet", "Shield", "Eye", "SlowMow", "lettre", "Shield"}) {
    m.IncrementSkillStat(tag);
  }
  m.hasSecondChance = false;
  Crash();
  struct Expected {
    std::string_view key;
    int value;
  };
  const Expected saved[] = {
      {"coinsAmount", 100 + 5 + 3},  // one coin per 10 points, plus those picked up
      {"totCoinsCollected", 40 + 5},
      {"totDeaths", 5},
      {"totBoostsCollected", 11 + 1},
      {"totBulletCollected", 22 + 1},
      {"totMagnetCollected", 33 + 1},
      {"totShieldCollected", 44 + 2},
      {"totEyeCollected", 55 + 1},
      {"totSlowMowCollected", 66 + 1},
      {"totRarePatternSolved", 77 + 1},
      {"expLevel", 357},
      {"BestScore", 57},
      {"diamonAmount", -1},  // untouched: not written at all
  };
  for (const Expected& e : saved) {
    SCOPED_TRACE(e.key);
    // The fallback of -1 is what an unwritten key returns, which is how the diamonds row proves
    // that the final loss leaves that key alone.
    EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), e.value);
  }
  EXPECT_EQ(m.bestScoreText->text, "Best : 57");
  EXPECT_EQ(m.finalScoreText->text, "57");
  EXPECT_TRUE(WasLogged("Coins amount = 3"));
  GameServices::Flush();
  RunFrames(1);
  EXPECT_TRUE(WasLogged("New score= 57.")) << "reported to the leaderboard";
}

TEST_F(LosingTest, TheSummaryCountsScoreAndCoinsIntoTheWallet) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 100);
  Manager& m = Open();
  m.score = m.scoreToShow = 57;
  m.coinsAmount = 3;
  m.hasSecondChance = false;
  Crash();
  EXPECT_EQ(m.finalCoinsText->text, "100");
  EXPECT_EQ(m.coinsText->text, "3");
  // Crash has already used 0.05 s, so this check falls at about 1.05 s, just before the 1.1 s wait
  // is over.
  RunSeconds(1.0f);
  EXPECT_EQ(m.finalCoinsText->text, "100") << "the count waits 1.1 s";
  RunSeconds(1.0f);
  // 57 points give 5 coins and 3 were picked up, so the wallet goes from 100 to 108 while both
  // sources count down to 0.
  EXPECT_EQ(m.finalCoinsText->text, "108");
  EXPECT_EQ(m.scoreText->text, "0");
  EXPECT_EQ(m.coinsText->text, "0");
  EXPECT_FALSE(m.skipCoinsBtn->activeSelf()) << "nothing left to skip";
  EXPECT_TRUE(m.myAnim->GetBool("coinsAmountOver"));
  EXPECT_TRUE(m.myAnim->GetBool("coinsScoreAmountOver"));
}

TEST_F(LosingTest, SkippingShowsTheFinalWalletAtOnce) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 100);
  Manager& m = Open();
  m.score = m.scoreToShow = 570;
  m.coinsAmount = 30;
  m.hasSecondChance = false;
  Crash();
  // Past the 1.1 s wait, so the skip lands while the counts are running. The final wallet is 100 +
  // 57 + 30 = 187, and a count that went on adding after the skip would push it higher.
  RunSeconds(1.3f);
  m.SkipCoinsAnimation();
  EXPECT_EQ(m.finalCoinsText->text, "187");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT, 0), 187);
  RunSeconds(3);
  EXPECT_EQ(m.finalCoinsText->text, "187") << "the counts stop at their next step";
  EXPECT_EQ(m.scoreText->text, "0");
}

TEST_F(LosingTest, ExperienceFillsTheBarAcrossALevelUp) {
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 900);
  UIManager::reachedLevel = 1;
  Manager& m = Open();
  m.score = m.scoreToShow = 300;
  m.hasSecondChance = false;
  Crash();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::XP_LEVEL, 0), 1200);
  // The total of 1200 is saved at once, while the bar still starts from the old 900 of the 1000
  // that level 1 needs.
  EXPECT_NEAR(m.levelProgressBar->fillAmount, 0.9f, 1e-5);
  EXPECT_EQ(m.reachLevelTxt->text, "1");
  RunSeconds(3);
  EXPECT_EQ(UIManager::reachedLevel, 2);
  EXPECT_EQ(m.reachLevelTxt->text, "2");
  // Level 2 runs from 1000 to 2000, so 1200 fills (1200 - 1000) / 1000 = 0.2 of it.
  EXPECT_NEAR(m.levelProgressBar->fillAmount, 0.2f, 1e-4) << "on the scale of level 2";
}

TEST_F(LosingTest, AtTheTopLevelNoExperienceIsAdded) {
  // Above the 524,288,000 that level 20 needs, so the bar is full and the 300 points of this run
  // must not be added.
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 600'000'000);
  UIManager::reachedLevel = 20;
  Manager& m = Open();
  m.score = m.scoreToShow = 300;
  m.hasSecondChance = false;
  Crash();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::XP_LEVEL, 0), 600'000'000);
  EXPECT_FLOAT_EQ(m.levelProgressBar->fillAmount, 1);
  EXPECT_EQ(m.reachLevelTxt->text, "20");
}

TEST_F(LosingTest, TheExperienceCurveDoublesFromAThousand) {
  EXPECT_EQ(Manager::expNeededToReachLevel(0), 0);
  EXPECT_EQ(Manager::expNeededToReachLevel(1), 1000);
  EXPECT_EQ(Manager::expNeededToReachLevel(2), 2000);
  // 1000 doubled 19 times, which still fits in an int. Level 0 needs 0 and stands outside the
  // doubling.
  EXPECT_EQ(Manager::expNeededToReachLevel(20), 524'288'000);
}

TEST_F(LosingTest, PauseFreezesTheRunAndFocusLossPausesOnlyALiveRun) {
  Manager& m = Open();
  PlaceShip({0, -3});
  Release(ScreenOf({0, -3.5f}));
  RunFrames(1);
  Tap({440, 860});  // the pause button, top right
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  Tap({0, 20});  // resume
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // Focus loss only ever opens the panel, while Escape opens it and, pressed again, closes it.
  // Both are queued and take effect in the next frame.
  Input::QueueFocusLost();
  RunFrames(1);
  EXPECT_TRUE(Shown("PausePanel"));
  m.ResumeBtn();
  Input::QueueKey(Key::Escape);
  RunFrames(1);
  EXPECT_TRUE(Shown("PausePanel"));
  Input::QueueKey(Key::Escape);
  RunFrames(1);
  EXPECT_FALSE(Shown("PausePanel"));

  Crash();
  Input::QueueFocusLost();
  RunFrames(1);
  EXPECT_FALSE(Shown("PausePanel")) << "not over the second-chance panel";
  m.Lose_After_Second_Chance();
  Input::QueueFocusLost();
  RunFrames(1);
  EXPECT_FALSE(Shown("PausePanel")) << "nor over the summary";
}

TEST_F(LosingTest, HomeFromThePauseOpensTheMenuAndKeepsNothingOfTheRun) {
  Manager& m = Open();
  PlaceShip({0, -3});
  MakeThing("Coin", {0, -3});
  RunSeconds(2);
  // Without points and coins in hand, the missing keys below would prove nothing.
  ASSERT_GT(m.scoreToShow, 0);
  ASSERT_GT(m.coinsAmount, 0);
  Release(ScreenOf({0, -3.5f}));
  RunFrames(1);
  Tap({440, 860});  // the pause button
  ASSERT_TRUE(Shown("PausePanel"));
  Tap({-270, -230});  // the first of the panel's round buttons
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), kMainMenu);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the menu does not stay paused";
  for (const std::string_view key :
       {Keys::BEST_SCORE, Keys::XP_LEVEL, Keys::COINS_AMOUNT, Keys::DIAMONDS_AMOUNT, Keys::TOTAL_DEATHS,
        Keys::TOTAL_COINS_COLLECTED, Keys::TOTAL_BOOSTS_COLLECTED, Keys::TOTAL_BULLETS_COLLECTED,
        Keys::TOTAL_MAGNET_COLLECTED, Keys::TOTAL_SHIELD_COLLECTED, Keys::TOTAL_EYE_COLLECTED,
        Keys::TOTAL_SLOW_MOW_COLLECTED, Keys::TOTAL_RARE_PATTERN_SOLVED}) {
    // HasKey is asked instead of GetInt, because a key written with its default value would look
    // the same as one never written.
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  }
}

TEST_F(LosingTest, RetryStartsANewRunAtNormalSpeed) {
  Manager& m = Open();
  m.hasSecondChance = false;
  Crash();
  // The retry replaces the scene and its Manager. The Ref turns false when the old one is gone,
  // whereas m would dangle, so the last check asks manager() for the new one.
  Ref<Manager> old(m);
  RunSeconds(0.5f);
  Time::SetTimeScale(0.7f);
  Tap({-80, -600});  // the retry button of the summary
  RunFrames(1);
  EXPECT_FALSE(old);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(manager().isLost);
}

}  // namespace
