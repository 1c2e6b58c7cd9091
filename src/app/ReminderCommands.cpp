/*
 * Shows due reminders by three routes: at intervals while the game runs, once for a command, and
 * through a pair of systemd user units that run that command every quarter of an hour. Installing
 * builds the whole command line first, then writes the service and the timer, and last has
 * systemctl load and start them; uninstalling stops the timer before its files go. The helpers
 * answer with an empty path or a reason instead of throwing, and the public functions turn that
 * into a message and an exit status.
 */
#include "app/ReminderCommands.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "platform/os/child_process.h"
#include "platform/os/paths.h"
#include "platform/services/notify.h"

namespace {

// The two names must keep the same stem: the timer's text names no unit, so systemd starts the
// service called like the timer.
constexpr const char* kService = "sumfall-reminders.service";
constexpr const char* kTimer = "sumfall-reminders.timer";
// Spells the timer's name out again, so it changes together with kTimer.
constexpr const char* kEnableHint =
    "systemctl --user daemon-reload && systemctl --user enable --now sumfall-reminders.timer";
// The timeout message in Systemctl says "a minute" in words and has to follow this value.
constexpr auto kSystemctlWait = std::chrono::seconds(60);
constexpr auto kDeliverEvery = std::chrono::seconds(30);

// Empty when there is no home folder to hold it.
std::filesystem::path UnitDir() {
  // As with the data folder, a relative XDG folder would move with the working directory.
  if (const char* v = std::getenv("XDG_CONFIG_HOME"); v && *v && std::filesystem::path(v).is_absolute())
    return std::filesystem::path(v) / "systemd" / "user";
  // An empty home is handed back as it is; joined with the rest it would become a relative path
  // under the working directory.
  const std::filesystem::path home = Paths::HomeDir();
  return home.empty() ? home : home / ".config" / "systemd" / "user";
}

// Runs systemctl --user with `args` and waits for it; an empty answer when it succeeded, else why not.
std::string Systemctl(const std::vector<std::string>& args) {
  // `args` needs at least one word, since the failure message names the first, as in "systemctl
  // --user enable failed with status 1".
  std::vector<std::string> argv{"systemctl", "--user"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string error;
  std::optional<ChildProcess> child = ChildProcess::Start(argv, error);
  if (!child) return error;
  const auto until = std::chrono::steady_clock::now() + kSystemctlWait;
  std::optional<int> status;
  // Asks every 20 ms, the child before the clock, so a command that has ended by the last look
  // still counts as finished.
  while (!(status = child->ExitStatus()) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!status) return "systemctl did not finish within a minute";
  if (*status != 0)
    return "systemctl --user " + args.front() + " failed with status " + std::to_string(*status);
  return {};
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a full disk shows in the test below; a file that did not open
  // fails the same test.
  out.close();
  if (out) return true;
  std::cerr << "sumfall: cannot write " << file.string() << '\n';
  return false;
}

// A word of a systemd command line: quoted, with what systemd would expand ("%", "$") doubled.
// Nothing for a word that no unit file can hold (a line break or a NUL byte).
std::optional<std::string> SystemdQuoted(const std::string& word) {
  // The word a"b%c becomes "a\"b%%c": the quote gets a backslash before it, the percent sign is
  // written twice, and the outer quotes keep spaces inside one word.
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '\n' || c == '\r' || c == '\0') return std::nullopt;
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '%' || c == '$') quoted += c;
    quoted += c;
  }
  return quoted + '"';
}

std::filesystem::path ThisProgram() {
  std::error_code ec;
  // On failure the path comes back empty, which is what InstallReminders tests for, so the error
  // code itself is not needed.
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

}  // namespace

std::filesystem::path RemindersFile() {
  const std::filesystem::path dir = Paths::DataDir();
  return dir.empty() ? dir : dir / "reminders.sqlite3";
}

ReminderDelivery::ReminderDelivery() {
  // The store is opened before the delivery that reads from it starts.
  LocalNotifications::Open(RemindersFile());
  LocalNotifications::StartDelivery(kDeliverEvery);
}

ReminderDelivery::~ReminderDelivery() { LocalNotifications::Close(); }

int DeliverReminders() {
  // Reminders held only in memory end with the program that made them, so a separate run has
  // nothing to find. The answer is still 0, which keeps systemd from marking the service as
  // failed.
  if (RemindersFile().empty()) {
    std::cerr << "sumfall: " << kNoHomeFolder << ", so no reminders are kept to show\n";
    return 0;
  }
  LocalNotifications::Open(RemindersFile());
  LocalNotifications::DeliverDue();
  LocalNotifications::Close();
  return 0;
}

int InstallReminders(const std::optional<std::string>& dataDir) {
  const std::filesystem::path program = ThisProgram();
  if (program.empty()) {
    std::cerr << "sumfall: cannot tell where this program is, so no timer can run it\n";
    return 1;
  }
  std::vector<std::string> words{program.string(), "--deliver-reminders"};
  if (dataDir) {
    words.push_back("--data-dir");
    // The service does not start in the folder this command was run from, so a relative folder is
    // fixed now: "saves/../s" given in /home/u becomes /home/u/s.
    words.push_back(std::filesystem::absolute(*dataDir).lexically_normal().string());
  }
  std::string command;
  for (const std::string& w : words) {
    const std::optional<std::string> quoted = SystemdQuoted(w);
    if (!quoted) {
      std::cerr << "sumfall: a systemd unit cannot name " << w << '\n';
      return 1;
    }
    command += (command.empty() ? "" : " ") + *quoted;
  }
  // Nothing has touched the disk up to here, so a word that cannot be quoted leaves no folder or
  // unit behind.
  const std::filesystem::path dir = UnitDir();
  if (dir.empty()) {
    std::cerr << "sumfall: " << kNoHomeFolder << ", so there is no folder for the timer\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "sumfall: cannot make " << dir.string() << ": " << ec.message() << '\n';
    return 1;
  }
  // The service goes first and a failure there skips the timer, so no new timer is written for a
  // service that could not be. The timer fires at minutes 0, 15, 30 and 45, and Persistent makes
  // up for a time missed while it was not running.
  const bool written = WriteFile(dir / kService,
                                 "[Unit]\n"
                                 "Description=Sumfall comeback reminders\n"
                                 "\n"
                                 "[Service]\n"
                                 "Type=oneshot\n"
                                 "ExecStart=" +
                                     command + "\n") &&
                       WriteFile(dir / kTimer,
                                 "[Unit]\n"
                                 "Description=Show the due Sumfall reminders every quarter of an hour\n"
                                 "\n"
                                 "[Timer]\n"
                                 "OnCalendar=*:0/15\n"
                                 "Persistent=true\n"
                                 "\n"
                                 "[Install]\n"
                                 "WantedBy=timers.target\n");
  if (!written) return 1;
  // systemd must read the new files before it can enable them, so the second command runs only if
  // the first succeeded, and `why` keeps the first failure.
  std::string why = Systemctl({"daemon-reload"});
  if (why.empty()) why = Systemctl({"enable", "--now", kTimer});
  // The units stay on disk when this fails, so the printed command is enough to finish the
  // installation.
  if (!why.empty()) {
    std::cout << "Wrote " << (dir / kTimer).string() << " but could not enable it (" << why
              << "); to enable it run: " << kEnableHint << '\n';
    return 1;
  }
  std::cout << "Reminders are delivered every 15 minutes by " << (dir / kTimer).string() << '\n';
  return 0;
}

int UninstallReminders() {
  const std::filesystem::path dir = UnitDir();
  if (dir.empty()) {
    std::cerr << "sumfall: " << kNoHomeFolder << ", so there is no folder to find the timer in\n";
    return 1;
  }
  std::error_code ec;
  // Either file alone is enough to go on, so an installation that stopped halfway can be removed
  // too.
  if (!std::filesystem::exists(dir / kTimer, ec) && !std::filesystem::exists(dir / kService, ec)) {
    std::cout << "No reminder timer is installed in " << dir.string() << '\n';
    return 0;
  }
  // Disabled while its file still exists, because systemctl reads there which links to undo. A
  // failure does not stop the removal; it is only added to the last message.
  const std::string why = Systemctl({"disable", "--now", kTimer});
  std::filesystem::remove(dir / kTimer, ec);
  std::filesystem::remove(dir / kService, ec);
  if (ec) {
    std::cerr << "sumfall: cannot remove the reminder timer from " << dir.string() << ": " << ec.message()
              << '\n';
    return 1;
  }
  // Makes systemd forget the removed units; its answer does not change the outcome.
  Systemctl({"daemon-reload"});
  std::cout << "Removed " << (dir / kTimer).string() << " and its service"
            << (why.empty() ? "" : " (" + why + "; it may still be loaded until the next log-in)") << '\n';
  return 0;
}
