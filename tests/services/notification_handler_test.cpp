// The comeback reminders of the real menu scene: the long-absence one each time the menu comes up,
// the daily one when the daily reward is collected, and what each reminder carries.
#include "services/NotificationHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/os/clock.h"
#include "platform/services/notify.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"

namespace {

constexpr int64_t kStart = 1'767'225'600;  // the fixture's clock: 2026-01-01 00:00 UTC
constexpr int kOffset = 3600;              // the device's zone, an hour ahead of UTC

class NotificationHandlerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Clock::UseVirtual(kStart, kOffset);
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  }

  void OpenMenu() {
    RegisterScenes();
    SceneManager::Open(kMainMenu);
    RunFrames(2);
  }

  static UIManager& Conductor() {
    return *SceneManager::GetActiveScene()->Find("Canvas")->GetComponent<UIManager>();
  }
  static NotificationHandler& Handler() { return *Conductor().notifHandler; }

  // Collects today's reward, which a fresh store offers at once.
  void Collect() {
    ASSERT_TRUE(Conductor().myAnim->GetBool("canCollectReward"));
    Conductor().CollectRewardBtn();
    RunFrames(2);
  }

  static std::vector<ScheduledReminder> Scheduled() { return LocalNotifications::Scheduled(); }
};

TEST_F(NotificationHandlerTest, BringingUpTheMenuSchedulesTheLongAbsenceReminderSevenDelaysLater) {
  OpenMenu();
  const NotificationHandler& h = Handler();
  ASSERT_EQ(h.FIRE_AT_SECS, 86400);  // from the scene setup's list
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  const ScheduledReminder& s = scheduled[0];
  EXPECT_EQ(s.nextFireUtc, kStart + 7 * h.FIRE_AT_SECS);
  EXPECT_EQ(WallSeconds(s.reminder.fireTime), kStart + kOffset + 7 * h.FIRE_AT_SECS);
  EXPECT_EQ(s.reminder.repeat, RepeatInterval::Week);
  EXPECT_EQ(s.reminder.title, "We miss you, pilot!");
}

TEST_F(NotificationHandlerTest, TwoMenuVisitsLeaveOneLongAbsenceReminderAtTheLaterTime) {
  OpenMenu();
  Clock::AdvanceVirtual(3600);
  SceneManager::LoadScene(kMainMenu);
  RunFrames(2);
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].nextFireUtc, kStart + 3600 + 7 * Handler().FIRE_AT_SECS);
}

TEST_F(NotificationHandlerTest, CollectingTheDailyRewardLeavesOnlyTheDailyReminderOneDelayLater) {
  OpenMenu();
  Collect();
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].nextFireUtc, kStart + Handler().FIRE_AT_SECS);
  EXPECT_EQ(scheduled[0].reminder.repeat, RepeatInterval::Day);
  EXPECT_EQ(scheduled[0].reminder.title, Handler().titleTxt);
}

TEST_F(NotificationHandlerTest, CollectingOnTwoDaysLeavesOnlyTheLatestDailyReminder) {
  OpenMenu();
  Collect();
  Clock::AdvanceVirtual(86400 + 60);
  RunFrames(70, 1.0f / 60);  // the countdown reads the clock each second
  Collect();
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].nextFireUtc, kStart + 86400 + 60 + Handler().FIRE_AT_SECS);
}

// Each item of both reminders, as the scene setup's texts fill them.
TEST_F(NotificationHandlerTest, EachReminderCarriesItsTextsThePictureTheSoundTheActionAndTheData) {
  OpenMenu();
  NotificationHandler& h = Handler();
  struct Case {
    Reminder made;
    int64_t delay;
    RepeatInterval repeat;
    std::string title, body, ticker;
  };
  const Case cases[] = {
      {h.CreateNotification(h.FIRE_AT_SECS, h.REPEAT_INTERVAL), h.FIRE_AT_SECS, RepeatInterval::Day,
       "Your daily reward is ready!", "Come back and collect today's gift before your streak runs out.",
       "A new daily reward is waiting for you"},
      {h.CreateLongTimeNotification(7 * h.FIRE_AT_SECS, h.REPEAT_INTERVAL_LongTime), 7 * h.FIRE_AT_SECS,
       RepeatInterval::Week, "We miss you, pilot!",
       "The sums are still falling. Come back and beat your best score.",
       "Your ship is waiting on the launch pad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Reminder& r = c.made;
    EXPECT_EQ(WallSeconds(r.fireTime), kStart + kOffset + c.delay);
    EXPECT_EQ(r.repeat, c.repeat);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.ticker, c.ticker);
    EXPECT_EQ(r.largeIcon, "NotificationImg.png");
    EXPECT_TRUE(r.hasAction);
    EXPECT_EQ(r.actionText, "Your daily reward is ready!");
    EXPECT_EQ(r.sound, "metoo.mp3");
    EXPECT_EQ(r.extraData, (std::map<std::string, std::string>{{"data", "add what is required"}}));
  }
}

// Scheduling asks for all three kinds first, and the store keeps what was allowed with the reminder.
TEST_F(NotificationHandlerTest, ScheduledRemindersMayUseTheBadgeTheSoundAndTheAlert) {
  OpenMenu();
  Collect();
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].kinds, 7u);
}

}  // namespace
