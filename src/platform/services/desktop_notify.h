#pragma once

#include <filesystem>
#include <vector>

#include "platform/services/notify.h"

// Shows reminders through the session's notification server (libnotify over D-Bus). With no session
// bus or no server nothing is shown and one line says why; no call waits longer than a few seconds.
// Returns how many were handed to the server; those the desktop could not take are added to
// `missed`, to be shown later. One whose alerts were not allowed is neither.
int ShowOnDesktop(const std::vector<ScheduledReminder>& due, const std::filesystem::path& assets,
                  std::vector<ScheduledReminder>& missed);
