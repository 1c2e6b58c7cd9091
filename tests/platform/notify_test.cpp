/*
 * Drives the static reminder store through scheduling, claiming and reopening, with a virtual
 * clock so that due times are exact. Store, clock and log capture are shared by the whole process,
 * so set-up gives each test an empty in-memory store and a folder, and teardown puts the system
 * clock back. Tests about the file open one in that folder. Reminders are timed from the clock's
 * local now, so the clock has to be set before one is built.
 */
#include "platform/services/notify.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/os/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kNow = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr int64_t kDay = 86400;

class NotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseVirtual(kNow);
    Debug::SetEcho(false);
    Debug::StartCapture();
    LocalNotifications::OpenInMemory();
    // The process id keeps test runs side by side out of each other's folder; clearing it first
    // drops what a crashed run with the same id left.
    dir_ = fs::path(testing::TempDir()) / ("sumfall-reminders-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The store goes back to memory before the folder that held its file is removed.
    LocalNotifications::OpenInMemory();
    Clock::UseSystem();
    fs::remove_all(dir_);
  }

  static Reminder In(int64_t seconds, RepeatInterval repeat = RepeatInterval::None, std::string title = "T") {
    Reminder r;
    r.fireTime = AddSeconds(Clock::LocalNow(), seconds);
    r.repeat = repeat;
    r.title = std::move(title);
    return r;
  }

  // Titles keep the order in which the store lists its reminders, and the comparison with
  // {"other", "second"} depends on it.
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const ScheduledReminder& s : LocalNotifications::Scheduled()) titles.push_back(s.reminder.title);
    return titles;
  }

  fs::path dir_;
};

TEST_F(NotifyTest, CancelAllRemovesEveryScheduledReminder) {
  LocalNotifications::Schedule(In(kDay, RepeatInterval::Day, "a"));
  LocalNotifications::Schedule(In(2 * kDay, RepeatInterval::None, "b"), "named");
  ASSERT_EQ(Titles().size(), 2u);
  LocalNotifications::CancelAll();
  EXPECT_TRUE(Titles().empty());
  // Ten days on is past both due times, so a reminder that was only hidden from the list would
  // still turn up here.
  EXPECT_TRUE(LocalNotifications::ClaimDue(kNow + 10 * kDay).empty());
}

TEST_F(NotifyTest, AnIdentityReplacesWhatWasScheduledUnderItAndNothingElse) {
  LocalNotifications::Schedule(In(kDay, RepeatInterval::None, "other"));
  LocalNotifications::Schedule(In(kDay, RepeatInterval::None, "first"), "absence");
  LocalNotifications::Schedule(In(2 * kDay, RepeatInterval::None, "second"), "absence");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"other", "second"}));
  // Without an identity each is kept.
  LocalNotifications::Schedule(In(kDay, RepeatInterval::None, "other"));
  // "other", "second" and the new "other": equal titles do not count as the same reminder.
  EXPECT_EQ(Titles().size(), 3u);
}

TEST_F(NotifyTest, ADueReminderIsClaimedOnceThenRemovedOrMovedOnToItsNextTime) {
  LocalNotifications::Schedule(In(60, RepeatInterval::None, "once"));
  LocalNotifications::Schedule(In(60, RepeatInterval::Day, "daily"));
  LocalNotifications::Schedule(In(kDay, RepeatInterval::None, "later"));
  // One second short of the 60 at which the first two fall due.
  EXPECT_TRUE(LocalNotifications::ClaimDue(kNow + 59).empty());
  // Ten days asleep: the daily one fires once, then waits for the next day still to come.
  const int64_t wakes = kNow + 10 * kDay + 120;
  const auto claimed = LocalNotifications::ClaimDue(wakes);
  ASSERT_EQ(claimed.size(), 3u);
  // The two due at the same second come in the order they were scheduled, then the one due a day
  // in.
  EXPECT_EQ(claimed[0].reminder.title, "once");
  EXPECT_EQ(claimed[1].reminder.title, "daily");
  EXPECT_EQ(claimed[2].reminder.title, "later");
  EXPECT_TRUE(LocalNotifications::ClaimDue(wakes).empty());
  const auto left = LocalNotifications::Scheduled();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].reminder.title, "daily");
  // The daily times passed are 60 seconds after day 0, 1 and so on up to day 10; waking at day 10
  // plus 120 seconds leaves day 11 plus 60 as the first still ahead.
  EXPECT_EQ(left[0].nextFireUtc, kNow + 11 * kDay + 60);
}

// Everything the game hands over comes back out of the file, and the file outlives the game.
TEST_F(NotifyTest, AReminderKeepsEveryItemInTheFile) {
  // Local time is five hours behind UTC, so mixing up the stored wall time and the UTC due time
  // would show as an error of 18000 seconds.
  Clock::UseVirtual(kNow, -5 * 3600);
  const fs::path file = dir_ / "reminders.sqlite3";
  LocalNotifications::Open(file);
  LocalNotifications::RegisterKinds({NotificationKind::Sound, NotificationKind::Alert});
  Reminder r = In(kDay, RepeatInterval::Month, "Title");
  r.body = "Body";
  r.ticker = "Ticker";
  r.largeIcon = "NotificationImg.png";
  r.hasAction = true;
  r.actionText = "Open";
  r.sound = "metoo.mp3";
  // The separator and the line break inside a value would split it if the items were joined
  // without escaping.
  r.extraData = {{"data", "add what is required"}, {"more", "x|y\nz"}};
  EXPECT_NE(LocalNotifications::Schedule(r, "daily"), 0);
  LocalNotifications::Close();
  LocalNotifications::Open(file);
  const auto kept = LocalNotifications::Scheduled();
  ASSERT_EQ(kept.size(), 1u);
  const ScheduledReminder& s = kept[0];
  EXPECT_EQ(s.identity, "daily");
  EXPECT_EQ(s.kinds, 6u);
  EXPECT_EQ(s.nextFireUtc, kNow + kDay);
  EXPECT_EQ(WallSeconds(s.reminder.fireTime), WallSeconds(r.fireTime));
  EXPECT_EQ(s.reminder.repeat, RepeatInterval::Month);
  EXPECT_EQ(s.reminder.title, "Title");
  EXPECT_EQ(s.reminder.body, "Body");
  EXPECT_EQ(s.reminder.ticker, "Ticker");
  EXPECT_EQ(s.reminder.largeIcon, "NotificationImg.png");
  EXPECT_TRUE(s.reminder.hasAction);
  EXPECT_EQ(s.reminder.actionText, "Open");
  EXPECT_EQ(s.reminder.sound, "metoo.mp3");
  EXPECT_EQ(s.reminder.extraData, r.extraData);
  // Cancelling has to reach the file too, which only another reopen can show.
  LocalNotifications::CancelAll();
  LocalNotifications::Close();
  LocalNotifications::Open(file);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(NotifyTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const fs::path file = dir_ / "reminders.sqlite3";
  // The temporary stream closes at the end of the statement, so all 8192 bytes are in the file
  // before the store opens it.
  std::ofstream(file) << std::string(8192, 'x');
  LocalNotifications::Open(file);
  EXPECT_NE(LocalNotifications::Schedule(In(kDay)), 0);
  EXPECT_EQ(Titles().size(), 1u);
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    aside += entry.path().filename().string().starts_with("reminders.sqlite3.damaged-") ? 1 : 0;
  EXPECT_EQ(aside, 1);
  bool logged = false;
  for (const std::string& line : Debug::TakeCaptured())
    logged |= line.find("was damaged") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
