#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/services/notify.h"

// Asks the device for the reminders that call the player back: a daily one once the daily reward is
// collected, and a long-absence one, seven times as late, each time the menu comes up.
class NotificationHandler : public Component {
 public:
  // Each kind of reminder is kept under one name, so that scheduling it again replaces it.
  static constexpr const char* kDailyIdentity = "daily";
  static constexpr const char* kLongTimeIdentity = "longTimeDidntPlay";

  RepeatInterval REPEAT_INTERVAL = RepeatInterval::Day;
  RepeatInterval REPEAT_INTERVAL_LongTime = RepeatInterval::Week;
  int64_t FIRE_AT_SECS = 86400;
  std::string titleTxt, bodyTxt, ticketTxt;
  std::string longTimeDidntPlayNotifTitle, longTimeDidntPlayNotifBody, longTimeDidntPlayNotifTicker;

  void OnEnable() override;
  void StartNotificationEvent();
  Reminder CreateNotification(int64_t secs, RepeatInterval repeatInterval);
  Reminder CreateLongTimeNotification(int64_t secs, RepeatInterval repeatInterval);

 private:
  // What both reminders share: the fire time from the device clock, the picture, sound and data.
  Reminder MakeReminder(int64_t secs, RepeatInterval repeatInterval) const;
};
