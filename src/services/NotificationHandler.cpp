/*
 * Schedules the reminders through LocalNotifications. Each path registers the notification kinds,
 * builds a Reminder from the shared base of MakeReminder plus its own texts, and schedules it
 * under a fixed identity.
 */
#include "services/NotificationHandler.h"

namespace {

void RegisterAllKinds() {
  LocalNotifications::RegisterKinds(
      {NotificationKind::Badge, NotificationKind::Sound, NotificationKind::Alert});
}

}  // namespace

void NotificationHandler::OnEnable() {
  RegisterAllKinds();
  // Scheduling again under the same identity moves the reminder: with the default 86,400 seconds
  // it lies 604,800 seconds ahead, so a player who returns within a week keeps pushing it back.
  LocalNotifications::Schedule(CreateLongTimeNotification(7 * FIRE_AT_SECS, REPEAT_INTERVAL_LongTime),
                               kLongTimeIdentity);
}

void NotificationHandler::StartNotificationEvent() {
  LocalNotifications::CancelAll();
  RegisterAllKinds();
  LocalNotifications::Schedule(CreateNotification(FIRE_AT_SECS, REPEAT_INTERVAL), kDailyIdentity);
}

Reminder NotificationHandler::CreateNotification(int64_t secs, RepeatInterval repeatInterval) {
  Reminder r = MakeReminder(secs, repeatInterval);
  r.body = bodyTxt;
  r.title = titleTxt;
  r.ticker = ticketTxt;
  return r;
}

Reminder NotificationHandler::CreateLongTimeNotification(int64_t secs, RepeatInterval repeatInterval) {
  Reminder r = MakeReminder(secs, repeatInterval);
  r.body = longTimeDidntPlayNotifBody;
  r.title = longTimeDidntPlayNotifTitle;
  r.ticker = longTimeDidntPlayNotifTicker;
  return r;
}

Reminder NotificationHandler::MakeReminder(int64_t secs, RepeatInterval repeatInterval) const {
  Reminder r;
  // Counted from the moment of the call, so a reminder should be scheduled as soon as it is built.
  r.fireTime = AddSeconds(Clock::LocalNow(), secs);
  r.repeat = repeatInterval;
  r.largeIcon = "NotificationImg.png";
  r.hasAction = true;
  r.actionText = titleTxt;
  r.sound = "metoo.mp3";
  r.extraData = {{"data", "add what is required"}};
  return r;
}
