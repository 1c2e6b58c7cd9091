#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"

// How often a reminder comes back after it first fires; months and years follow the calendar.
enum class RepeatInterval { None, Minute, Hour, Day, Week, Month, Year };
// "none", "minute", "hour", "day", "week", "month", "year": how lists and the store write them.
const char* RepeatName(RepeatInterval repeat);
std::optional<RepeatInterval> RepeatFromName(std::string_view name);

// The kinds of notice the app asks to be allowed to give.
enum class NotificationKind : unsigned { Badge = 1, Sound = 2, Alert = 4 };

// A local notification as the game hands it over.
struct Reminder {
  LocalDateTime fireTime;  // on the device's calendar
  RepeatInterval repeat = RepeatInterval::None;
  std::string body;
  std::string title;
  std::string ticker;     // a one-line summary, for screens that scroll it past
  std::string largeIcon;  // a picture's file name among the notification assets
  bool hasAction = false;
  std::string actionText;
  std::string sound;  // a sound's file name among the notification assets
  std::map<std::string, std::string> extraData;
};

// A reminder waiting in the store, as the delivery and the tests see it.
struct ScheduledReminder {
  int64_t id = 0;
  std::optional<std::string> identity;
  Reminder reminder;
  int64_t occurrence = 0;  // which time it fires next: 0 for the first, then one more each repeat
  int64_t nextFireUtc = 0;
  unsigned kinds = 0;  // what had been allowed when it was scheduled
};

// The device's local notifications: reminders are kept in a store that outlives the game and shown
// as desktop notifications when due, by the running game and by a timer of the user's session.
class LocalNotifications {
 public:
  static void RegisterKinds(std::initializer_list<NotificationKind> kinds);
  static void CancelAll();
  // A reminder with an identity replaces the one scheduled before under it. Returns the store's
  // number for it, 0 when it could not be kept.
  static int64_t Schedule(const Reminder& reminder, const std::optional<std::string>& identity = {});
  static std::vector<ScheduledReminder> Scheduled();

  // The store: a file that survives the game, or memory only (the default, and for tests).
  static void Open(const std::filesystem::path& file);
  static void OpenInMemory();
  static void Close();

  // Takes the reminders due at `nowUtc` out of the store (a repeating one moves on to its next
  // time after now) and returns them; two processes never take the same one.
  static std::vector<ScheduledReminder> ClaimDue(int64_t nowUtc);
  // Claims what is due now and shows it on the desktop; returns how many were shown. What the
  // desktop cannot show (no session bus, no notification server yet) stays due.
  static int DeliverDue();
  // Delivers at once and then every `every`, on a thread of its own, until StopDelivery.
  static void StartDelivery(std::chrono::seconds every);
  static void StopDelivery();

  // Where the pictures and sounds that reminders name are found.
  static std::filesystem::path AssetsDir();
};
