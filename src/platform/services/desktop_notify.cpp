/*
 * Shows due reminders as desktop notifications over the session bus. A batch starts with one short
 * probe of the notification server, then libnotify is started if it is not yet running, and the
 * reminders are built and sent one by one. Shown ones are counted, ones that could not be sent go
 * to the caller's missed list, and a batch whose probe or start fails goes there whole.
 */
#include "platform/services/desktop_notify.h"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <memory>
#include <string>

#include "platform/os/log.h"

namespace {

constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kServerPath = "/org/freedesktop/Notifications";
// A server that is there answers at once; one that is being started by the bus gets this long.
constexpr int kProbeTimeoutMs = 3000;

// Owns the GError a GLib call may fill in and frees it on every way out. GLib wants the pointer
// null when a call begins, so ServerAnswers can use one object twice only because its second call
// is reached after the first left no error.
struct ErrorText {
  GError* error = nullptr;
  ~ErrorText() {
    if (error) g_error_free(error);
  }
  std::string text() const { return error ? error->message : "no reason given"; }
};

// Asks the server who it is, with a time limit, before libnotify (whose own calls may wait 25 s)
// talks to it: with no bus or no server this fails fast and says why.
bool ServerAnswers(std::string& why) {
  ErrorText error;
  std::unique_ptr<GDBusConnection, decltype(&g_object_unref)> bus(
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error.error), g_object_unref);
  if (!bus) {
    why = "no session bus (" + error.text() + ")";
    return false;
  }
  // The expected type makes GLib turn a reply of another shape into an error, so a reply that is
  // not null has four strings. Its content is not read, but the reference is the caller's to
  // release.
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), kServer, kServerPath, kServer, "GetServerInformation", nullptr, G_VARIANT_TYPE("(ssss)"),
      G_DBUS_CALL_FLAGS_NONE, kProbeTimeoutMs, nullptr, &error.error);
  if (!reply) {
    why = "no notification server on the session bus (" + error.text() + ")";
    return false;
  }
  g_variant_unref(reply);
  return true;
}

void NoAction(NotifyNotification*, char*, gpointer) {}

// An empty result means either that no file was named or that it is missing; only the second is
// logged. The error code overload keeps a failed lookup from throwing.
std::string PathOf(const std::filesystem::path& assets, const std::string& name) {
  if (name.empty()) return {};
  const std::filesystem::path file = assets / name;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) return file.string();
  Debug::Log("Reminder: " + file.string() + " is missing; shown without it");
  return {};
}

enum class Outcome { Shown, NotAllowed, Failed };

Outcome Show(const ScheduledReminder& due, const std::filesystem::path& assets) {
  const Reminder& r = due.reminder;
  if ((due.kinds & static_cast<unsigned>(NotificationKind::Alert)) == 0) {
    Debug::Log("Reminder not shown, alerts were not allowed: " + r.title);
    return Outcome::NotAllowed;
  }
  const std::string icon = PathOf(assets, r.largeIcon);
  NotifyNotification* n = notify_notification_new(r.title.c_str(), r.body.c_str(), icon.c_str());
  const std::string sound = PathOf(assets, r.sound);
  // The new variant is floating and the hint takes it over, so nothing here releases it; the same
  // goes for the hints below.
  if (!sound.empty() && (due.kinds & static_cast<unsigned>(NotificationKind::Sound)) != 0)
    notify_notification_set_hint(n, "sound-file", g_variant_new_string(sound.c_str()));
  if (!r.ticker.empty())
    notify_notification_set_hint(n, "x-sumfall-ticker", g_variant_new_string(r.ticker.c_str()));
  if (!r.extraData.empty()) {
    GVariantBuilder data;
    g_variant_builder_init(&data, G_VARIANT_TYPE("a{ss}"));
    for (const auto& [key, value] : r.extraData)
      g_variant_builder_add(&data, "{ss}", key.c_str(), value.c_str());
    notify_notification_set_hint(n, "x-sumfall-data", g_variant_builder_end(&data));
  }
  // The whole notification is the action: a click on it is answered as the player opening it.
  if (r.hasAction)
    notify_notification_add_action(n, "default", r.actionText.c_str(), NoAction, nullptr, nullptr);
  ErrorText error;
  const bool shown = notify_notification_show(n, &error.error) != FALSE;
  // This reference goes whether or not the server took the notification.
  g_object_unref(n);
  Debug::Log(shown ? "Reminder shown: " + r.title : "Reminder not shown (" + error.text() + "): " + r.title);
  return shown ? Outcome::Shown : Outcome::Failed;
}

}  // namespace

int ShowOnDesktop(const std::vector<ScheduledReminder>& due, const std::filesystem::path& assets,
                  std::vector<ScheduledReminder>& missed) {
  std::string why;
  if (!ServerAnswers(why)) {
    Debug::Log("Reminders: " + std::to_string(due.size()) + " due but not shown: " + why);
    missed.insert(missed.end(), due.begin(), due.end());
    return 0;
  }
  if (!notify_is_initted() && !notify_init("Sumfall")) {
    Debug::Log("Reminders: " + std::to_string(due.size()) + " due but not shown: libnotify did not start");
    missed.insert(missed.end(), due.begin(), due.end());
    return 0;
  }
  int shown = 0;
  for (const ScheduledReminder& d : due) {
    // With one reminder shown, one failed and one not allowed, the result is 1 and missed grows by
    // one.
    const Outcome outcome = Show(d, assets);
    shown += outcome == Outcome::Shown ? 1 : 0;
    if (outcome == Outcome::Failed) missed.push_back(d);
  }
  return shown;
}
