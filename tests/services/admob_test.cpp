#include "services/ADmob_Manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/loop.h"
#include "platform/core/scenes.h"
#include "platform/services/ads.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "ship/Touch.h"
#include "support/game_fixture.h"

namespace {

constexpr Vector2 kVideoButton{0, -290};  // interface units from the middle of the screen
constexpr Vector2 kDiamondButton{0, -20};
constexpr Vector2 kNoThanks{0, -440};
constexpr Vector2 kCloseVideo{420, 840};
// Logged for each report that reaches the component, refused ones included, so its count tells
// reports and not revivals. A refused report adds kIgnoredLine.
const std::string kRewardLine = "HandleRewardBasedVideoRewarded event received for 1 revival";
const std::string kIgnoredLine = "Revive ignored: the run is not waiting for a second chance";

class RewardedRevivalTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The amount the tests compare with later to see whether a revival was paid for.
    PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 5);
  }
  Manager& Open(VideoFill fill = VideoFill::House) {
    RewardedVideo::Shared().SetFill(fill);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    return manager();
  }
  // With the video's load answered (or not), or before it has had the time.
  void Crash(bool afterTheLoad = true) {
    if (afterTheLoad) RunSeconds(RewardedVideo::kLoadSeconds + 0.2f);
    // A ship already flying is lost where it is; otherwise one is placed first. The finger holding
    // it is half a unit lower, at -3.5 for a ship at -3, and is lifted so that the next tap is a
    // new press.
    GameObject& s = ship() ? *ship() : PlaceShip({0, -3});
    manager().Lose(s, s.transform().position());
    Release(ScreenOf({0, -3.5f}));
    RunSeconds(0.5f);  // the panel has popped up
  }
  // Offsets count from the middle of the screen, (540, 960): kVideoButton {0, -290} is pressed at
  // (540, 670). Press and release get a frame each, so the button sees both.
  void Tap(Vector2 reference) {
    Press({540 + reference.x, 960 + reference.y});
    RunFrames(1);
    Release({540 + reference.x, 960 + reference.y});
    RunFrames(1);
  }
  static bool Shown(const char* name) { return SceneManager::GetActiveScene()->Find(name) != nullptr; }
  Button& videoButton() { return *manager().reviveAdsBtn; }
  int RewardLines() { return TimesLogged(kRewardLine); }
};

TEST_F(RewardedRevivalTest, EachGameSceneStartLoadsOneVideoForTheBuildsAdUnit) {
  const std::string request = std::string("Rewarded video requested for ad unit ") + SUMFALL_AD_UNIT_ID;
  for (int starts = 1; starts <= 2; ++starts) {
    Open();
    RunSeconds(3);
    // The count covers the whole log, so it must be 1 after the first start and 2 after the
    // second. The three seconds before it would bring out a repeated request.
    EXPECT_EQ(TimesLogged(request), starts);
  }
  EXPECT_TRUE(WasLogged(std::string("Rewarded video loaded for ad unit ") + SUMFALL_AD_UNIT_ID));
}

// The button is lit exactly while a video is ready, whether it became ready before the panel
// opened or while it shows.
TEST_F(RewardedRevivalTest, TheButtonIsLitExactlyWhileAVideoIsReady) {
  struct Case {
    const char* name;
    VideoFill fill;
    bool crashAfterTheLoad;
    bool lit;
  };
  for (const Case& c : {Case{"no fill", VideoFill::None, true, false},
                        Case{"ready after the panel opened", VideoFill::House, false, true},
                        Case{"ready before", VideoFill::House, true, true}}) {
    SCOPED_TRACE(c.name);
    Manager& m = Open(c.fill);
    Crash(c.crashAfterTheLoad);
    ASSERT_TRUE(Shown("SecondChancePanel"));
    RunSeconds(RewardedVideo::kLoadSeconds + 0.2f);  // a late video is ready by now
    EXPECT_EQ(videoButton().interactable, c.lit);
    EXPECT_EQ(videoButton().GetComponent<Image>()->color, c.lit ? Color::White() : (Color{1, 1, 1, 0.5f}));
    Tap(kVideoButton);
    EXPECT_EQ(Shown("SponsorCard"), c.lit);
    EXPECT_EQ(Time::timeScale(), c.lit ? 0 : 1);
    RunSeconds(RewardedVideo::kVideoSeconds + 0.5f);
    EXPECT_EQ(m.isLost, !c.lit) << "revived only through a watched video";
  }
}

TEST_F(RewardedRevivalTest, TheRewardComesAtTheEndOfTheCountdownWithTheGameHeldStillTillThen) {
  Manager& m = Open();
  // Taken before the crash, because the revival must bring back the speed the run had then.
  const float speed = Manager::speed;
  Crash();
  Tap(kVideoButton);
  ASSERT_TRUE(Shown("SponsorCard"));
  // Longer than the second chance's own countdown: it must not run out behind the card.
  RunSeconds(RewardedVideo::kVideoSeconds - 0.3f);
  EXPECT_TRUE(Shown("SponsorCard"));
  EXPECT_EQ(RewardLines(), 0);
  EXPECT_TRUE(m.isLost);
  EXPECT_FALSE(Shown("LosePanel"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  // The wait above stopped about 0.3 seconds short of the end; these 0.5 carry it past, so the
  // reward is pinned to the end of the countdown.
  RunSeconds(0.5f);
  EXPECT_EQ(RewardLines(), 1);
  EXPECT_TRUE(WasLogged("Rewarded video watched to its end"));
  EXPECT_FALSE(Shown("SponsorCard"));
  EXPECT_FALSE(m.isLost);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Manager::speed, speed);
  EXPECT_TRUE(m.touch->fingerTuto->activeSelf());
  EXPECT_FALSE(Shown("SecondChancePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 0), 5) << "no diamonds paid";
  // The revived run stands waiting with the finger hint shown until a touch starts it again.
  PlaceShip({1, -2});
  EXPECT_TRUE(Manager::isGameStarted);
}

TEST_F(RewardedRevivalTest, ClosingTheCardEarlyGivesNothingAndTheSecondChanceRunsOn) {
  Manager& m = Open();
  Crash();
  Tap(kVideoButton);
  RunSeconds(2);
  Tap(kCloseVideo);
  EXPECT_TRUE(WasLogged("Rewarded video closed before its end: no reward"));
  EXPECT_FALSE(Shown("SponsorCard"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Shown("SecondChancePanel"));
  EXPECT_FALSE(videoButton().interactable) << "the video has been used";
  EXPECT_EQ(videoButton().GetComponent<Image>()->color, (Color{1, 1, 1, 0.5f}));
  Tap(kVideoButton);
  EXPECT_FALSE(Shown("SponsorCard"));
  RunSeconds(6);
  EXPECT_EQ(RewardLines(), 0);
  EXPECT_TRUE(m.isLost);
  EXPECT_TRUE(Shown("LosePanel")) << "the second chance's countdown ran out";
}

TEST_F(RewardedRevivalTest, AReportRevivesOnlyARunWaitingForItsSecondChance) {
  struct Case {
    const char* name;
    std::function<void()> before;  // from the panel to the report
    bool revives;
  };
  const Case cases[] = {
      {"on the panel", [] {}, true},
      {"a second report",
       [this] {
         // This first report revives the run, so the one made in the loop below finds it no longer
         // lost.
         manager().adMan->HandleRewardBasedVideoRewarded(RewardedVideo::Shared(), {"revival", 1});
       },
       false},
      {"after the diamonds were spent", [this] { Tap(kDiamondButton); }, false},
      {"after No thanks", [this] { Tap(kNoThanks); }, false},
      {"after the countdown ran out", [this] { RunSeconds(5.5f); }, false},
      {"after the final loss",
       [this] {
         Tap(kDiamondButton);
         Crash(false);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have spent the diamonds, and two of the cases need them to revive.
    PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 5);
    Manager& m = Open();
    Crash();
    c.before();
    // A revived run is set flying, so that a wrongly accepted report would show as isGameStarted
    // falling back to false.
    if (!m.isLost) {  // flying again
      RunFrames(2);
      PlaceShip({1, -2});
    }
    const bool lost = m.isLost, started = Manager::isGameStarted;
    const float speed = Manager::speed;
    const int reports = RewardLines(), ignored = TimesLogged(kIgnoredLine);
    m.adMan->HandleRewardBasedVideoRewarded(RewardedVideo::Shared(), {"revival", 1});
    RunFrames(1);
    EXPECT_EQ(RewardLines(), reports + 1);
    if (c.revives) {
      EXPECT_FALSE(m.isLost);
      EXPECT_FALSE(Manager::isGameStarted);
      continue;
    }
    EXPECT_EQ(TimesLogged(kIgnoredLine), ignored + 1);
    EXPECT_EQ(m.isLost, lost);
    EXPECT_EQ(Manager::isGameStarted, started);
    EXPECT_FLOAT_EQ(Manager::speed, speed);
    // In the refused cases the run is either flying or lost, so the finger hint must stay hidden.
    EXPECT_EQ(m.touch->fingerTuto->activeSelf(), !started && !lost);
    if (started) Release(ScreenOf({1, -2.5f}));
    RunFrames(1);
  }
}

TEST_F(RewardedRevivalTest, DiamondsArePaidOnlyForARevivalThatHappens) {
  Manager& m = Open();
  Crash();
  Tap(kNoThanks);
  // Called directly, after No thanks has given up the second chance: the refusal must come before
  // the payment, leaving all 5 diamonds.
  m.ReviveUsingDimaonds();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 0), 5);
  EXPECT_TRUE(m.isLost);
}

TEST_F(RewardedRevivalTest, AVideoWatchedForAGameSceneSinceReloadedRevivesNothing) {
  Open();
  Crash();
  Tap(kVideoButton);
  ASSERT_TRUE(Shown("SponsorCard"));
  // Opened while the card is still up; the video runs on over the new scene.
  Manager& fresh = Open();
  const float speed = Manager::speed;
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the new scene stands still under the card too";
  RunSeconds(RewardedVideo::kVideoSeconds + 0.5f);
  EXPECT_TRUE(WasLogged("Rewarded video watched to its end"));
  // The old scene's component has gone, so a single report is made, and it finds a run that is not
  // lost. Nothing may be revived, nor the speed changed.
  EXPECT_EQ(RewardLines(), 1) << "only the new scene's component hears it";
  EXPECT_FALSE(fresh.isLost);
  EXPECT_FLOAT_EQ(Manager::speed, speed) << "not the old run's speed at its loss";
}

TEST_F(RewardedRevivalTest, TheSubscriptionEndsWithTheComponent) {
  Manager& m = Open();
  Crash();
  Tap(kVideoButton);
  // The video service keeps playing without the component: the video reaches its end, but no
  // reward line follows and the run stays lost.
  m.Destroy(m.adMan->gameObject());
  RunSeconds(RewardedVideo::kVideoSeconds + 0.5f);
  EXPECT_TRUE(WasLogged("Rewarded video watched to its end"));
  EXPECT_EQ(RewardLines(), 0);
  EXPECT_TRUE(m.isLost);
}

}  // namespace
