#pragma once

#include <filesystem>
#include <vector>

#include "platform/notify.h"

// Shows reminders through the session's notification server (libnotify over D-Bus). With no session
// bus or no server nothing is shown and one line says why; no call waits longer than a few seconds.
// Returns how many were handed to the server.
int ShowOnDesktop(const std::vector<ScheduledReminder>& due, const std::filesystem::path& assets);
