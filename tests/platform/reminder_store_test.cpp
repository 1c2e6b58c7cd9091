// Reminders that were claimed but could not be shown go back into the store as they were, unless
// what happened to the store meanwhile says they should not.
#include "platform/services/reminder_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/services/reminder_times.h"

namespace {

constexpr int64_t kNow = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr int64_t kDay = 86400;

// On a clock at UTC, so that a day is 86400 seconds on either side.
class ReminderStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseVirtual(kNow);
    Debug::SetEcho(false);
  }
  void TearDown() override { Clock::UseSystem(); }
};

Reminder Due(RepeatInterval repeat, std::string title) {
  Reminder r;
  r.fireTime = AddSeconds(Clock::LocalNow(), -60);
  r.repeat = repeat;
  r.title = std::move(title);
  r.body = "Come back";
  r.extraData = {{"data", "kept"}};
  return r;
}

int64_t AddDue(ReminderStore& store, RepeatInterval repeat, const std::string& title) {
  const Reminder r = Due(repeat, title);
  return store.Add(r, title, 4, OccurrenceUtc(r.fireTime, r.repeat, 0));
}

// What the store holds, one line each: title, occurrence, when it fires next and its extra data.
std::vector<std::string> Held(ReminderStore& store) {
  std::vector<std::string> lines;
  for (const ScheduledReminder& s : store.All()) {
    std::string extra;
    for (const auto& [key, value] : s.reminder.extraData) extra += " " + key + "=" + value;
    lines.push_back(s.reminder.title + " #" + std::to_string(s.occurrence) + " at " +
                    std::to_string(s.nextFireUtc - kNow) + extra);
  }
  return lines;
}

TEST_F(ReminderStoreTest, AClaimedReminderPutBackIsDueAsItWasUnlessTheStoreMovedOnMeanwhile) {
  // Claimed beside it, and put back with it: one that is not kept must not cost the other.
  const std::string kOther = "Other #0 at -60 data=kept";
  struct Case {
    const char* name;
    RepeatInterval repeat;
    std::function<void(ReminderStore&)> meanwhile;
    std::vector<std::string> held;
  };
  const Case cases[] = {
      {"once", RepeatInterval::None, [](ReminderStore&) {}, {"R #0 at -60 data=kept", kOther}},
      {"daily", RepeatInterval::Day, [](ReminderStore&) {}, {"R #0 at -60 data=kept", kOther}},
      {"once, scheduled again under its identity",
       RepeatInterval::None,
       [](ReminderStore& store) {
         Reminder again = Due(RepeatInterval::None, "R");
         again.extraData = {{"data", "newer"}};
         store.Add(again, "R", 4, kNow + kDay);
       },
       {kOther, "R #0 at 86400 data=newer"}},
      {"daily, cancelled", RepeatInterval::Day, [](ReminderStore& store) { store.RemoveAll(); }, {kOther}},
      {"daily, its next time shown by another copy",
       RepeatInterval::Day,
       [](ReminderStore& store) { store.ClaimDue(kNow + kDay); },
       {kOther, "R #2 at 172740 data=kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<ReminderStore> store = ReminderStore::Open({}, 50);
    ASSERT_TRUE(store);
    const int64_t id = AddDue(*store, c.repeat, "R");
    AddDue(*store, RepeatInterval::None, "Other");
    const std::vector<ScheduledReminder> claimed = store->ClaimDue(kNow);
    ASSERT_EQ(claimed.size(), 2u);
    ASSERT_EQ(claimed[0].id, id);
    c.meanwhile(*store);
    store->PutBack(claimed, kNow);
    EXPECT_EQ(Held(*store), c.held);
  }
}

// Put back, it is claimed again with everything it had, under the same number.
TEST_F(ReminderStoreTest, APutBackReminderIsClaimedAgainWhole) {
  const std::unique_ptr<ReminderStore> store = ReminderStore::Open({}, 50);
  ASSERT_TRUE(store);
  const int64_t id = AddDue(*store, RepeatInterval::None, "R");
  const std::vector<ScheduledReminder> first = store->ClaimDue(kNow);
  ASSERT_EQ(first.size(), 1u);
  store->PutBack(first, kNow);
  const std::vector<ScheduledReminder> again = store->ClaimDue(kNow + 1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].id, id);
  EXPECT_EQ(again[0].identity, std::optional<std::string>("R"));
  EXPECT_EQ(again[0].kinds, 4u);
  EXPECT_EQ(again[0].reminder.body, "Come back");
  EXPECT_EQ(again[0].reminder.extraData, (std::map<std::string, std::string>{{"data", "kept"}}));
  EXPECT_TRUE(store->All().empty());
}

}  // namespace
