#include "platform/services/notify.h"

#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/services/desktop_notify.h"
#include "platform/services/reminder_store.h"
#include "platform/services/reminder_times.h"

namespace {

// Long enough to ride out the timer's short claim, short enough that a frame never notices.
constexpr int kBusyTimeoutMs = 50;

constexpr std::array<std::pair<RepeatInterval, const char*>, 7> kRepeatNames{{
    {RepeatInterval::None, "none"},
    {RepeatInterval::Minute, "minute"},
    {RepeatInterval::Hour, "hour"},
    {RepeatInterval::Day, "day"},
    {RepeatInterval::Week, "week"},
    {RepeatInterval::Month, "month"},
    {RepeatInterval::Year, "year"},
}};

struct State {
  std::mutex mutex;  // the store is shared with the delivery thread
  std::unique_ptr<ReminderStore> store;
  unsigned kinds = 0;
  std::thread delivery;
  std::mutex wakeMutex;
  std::condition_variable wake;
  bool stopping = false;
  bool stopsAtExit = false;
};

State& S() {
  static State s;
  return s;
}

// Memory until a file is opened, and when a file cannot be used.
ReminderStore& Store() {
  State& s = S();
  if (!s.store) s.store = ReminderStore::Open({}, kBusyTimeoutMs);
  return *s.store;
}

std::string Describe(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace

const char* RepeatName(RepeatInterval repeat) {
  for (const auto& [r, name] : kRepeatNames) {
    if (r == repeat) return name;
  }
  return "none";
}

std::optional<RepeatInterval> RepeatFromName(std::string_view name) {
  for (const auto& [r, n] : kRepeatNames) {
    if (name == n) return r;
  }
  return std::nullopt;
}

void LocalNotifications::RegisterKinds(std::initializer_list<NotificationKind> kinds) {
  const std::lock_guard lock(S().mutex);
  for (NotificationKind k : kinds) S().kinds |= static_cast<unsigned>(k);
}

void LocalNotifications::CancelAll() {
  const std::lock_guard lock(S().mutex);
  Store().RemoveAll();
  Debug::Log("Reminders: cancelled every scheduled reminder");
}

int64_t LocalNotifications::Schedule(const Reminder& reminder, const std::optional<std::string>& identity) {
  const std::lock_guard lock(S().mutex);
  const int64_t id =
      Store().Add(reminder, identity, S().kinds, OccurrenceUtc(reminder.fireTime, reminder.repeat, 0));
  if (id != 0) {
    Debug::Log("Reminder scheduled for " + Describe(reminder.fireTime) + ", repeating " +
               RepeatName(reminder.repeat) + ": " + reminder.title);
  }
  return id;
}

std::vector<ScheduledReminder> LocalNotifications::Scheduled() {
  const std::lock_guard lock(S().mutex);
  return Store().All();
}

void LocalNotifications::Open(const std::filesystem::path& file) {
  const std::lock_guard lock(S().mutex);
  S().store = ReminderStore::Open(file, kBusyTimeoutMs);
}

void LocalNotifications::OpenInMemory() {
  const std::lock_guard lock(S().mutex);
  S().store.reset();
  S().kinds = 0;
}

void LocalNotifications::Close() {
  StopDelivery();
  const std::lock_guard lock(S().mutex);
  S().store.reset();
}

std::vector<ScheduledReminder> LocalNotifications::ClaimDue(int64_t nowUtc) {
  const std::lock_guard lock(S().mutex);
  return Store().ClaimDue(nowUtc);
}

// Claimed first, so that the game and the timer never both show one; what the desktop could not
// take then goes back to wait for the next try.
int LocalNotifications::DeliverDue() {
  const int64_t now = Clock::UtcNowSeconds();
  const std::vector<ScheduledReminder> due = ClaimDue(now);
  if (due.empty()) return 0;
  std::vector<ScheduledReminder> missed;
  const int shown = ShowOnDesktop(due, AssetsDir(), missed);
  if (!missed.empty()) {
    const std::lock_guard lock(S().mutex);
    Store().PutBack(missed, now);
  }
  return shown;
}

void LocalNotifications::StartDelivery(std::chrono::seconds every) {
  StopDelivery();
  // Whoever calls exit(), the thread is stopped before the state it waits on is destroyed under it:
  // a wait on a destroyed condition never ends, and the process with it.
  if (!S().stopsAtExit) S().stopsAtExit = std::atexit([] { StopDelivery(); }) == 0;
  S().stopping = false;
  S().delivery = std::thread([every] {
    State& s = S();
    std::unique_lock lock(s.wakeMutex);
    while (!s.stopping) {
      lock.unlock();
      DeliverDue();
      lock.lock();
      s.wake.wait_for(lock, every, [&s] { return s.stopping; });
    }
  });
}

void LocalNotifications::StopDelivery() {
  State& s = S();
  if (!s.delivery.joinable()) return;
  {
    const std::lock_guard lock(s.wakeMutex);
    s.stopping = true;
  }
  s.wake.notify_all();
  s.delivery.join();
}

std::filesystem::path LocalNotifications::AssetsDir() { return Paths::AssetsDir() / "notifications"; }
