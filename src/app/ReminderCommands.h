#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The reminders' file in the data folder, shared by the game and the session's timer; empty when
// there is no data folder, which keeps them in memory.
std::filesystem::path RemindersFile();

// While the game runs: what fell due while it was closed shows at start-up, then each as it comes,
// until the game exits by whichever way.
class ReminderDelivery {
 public:
  ReminderDelivery();
  ~ReminderDelivery();
  ReminderDelivery(const ReminderDelivery&) = delete;
  ReminderDelivery& operator=(const ReminderDelivery&) = delete;
};

// --deliver-reminders: shows what is due and exits; 0 also when nothing could be shown.
int DeliverReminders();
// --install-reminders: a systemd user timer that runs this program with --deliver-reminders (and the
// data folder it was given) every quarter of an hour, then enabled with systemctl.
int InstallReminders(const std::optional<std::string>& dataDir);
// --uninstall-reminders: disables the timer and removes it and its service.
int UninstallReminders();
