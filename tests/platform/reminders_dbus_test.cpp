// Delivery of due reminders to a notification server, through the real program: run by the ctest
// reminders_dbus on a private session bus (dbus-run-session) with a stand-in server that records
// what it receives. Without such a bus these tests are skipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/services/notify.h"
#include "support/program.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder with a reminder store, and runs the program against it as a
// separate process. The tests see the outcome in three places: the program's output, the lines the
// server recorded, and the reminders left in the store.
class RemindersOnTheBus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip ends SetUp early, but TearDown still runs, with root_ empty and server_ at -1.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
      GTEST_SKIP() << "needs a private session bus: run through ctest -R reminders_dbus";
    // The process id keeps test processes running at the same time out of each other's folders;
    // tests within one process share the path, hence the removal first.
    root_ = fs::path(testing::TempDir()) / ("sumfall-bus-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    // The program reads the real time, so the fire times written here must come from the same
    // clock.
    Clock::UseSystem();
    Debug::SetEcho(false);
  }
  void TearDown() override {
    StopServer();
    // Leaves the file store before its folder is deleted.
    LocalNotifications::OpenInMemory();
    fs::remove_all(root_);
  }

  // One reminder due a minute ago and one due tomorrow, in the data folder's store.
  void ScheduleDueAndFuture() {
    LocalNotifications::Open(root_ / "data" / "reminders.sqlite3");
    LocalNotifications::RegisterKinds(
        {NotificationKind::Badge, NotificationKind::Sound, NotificationKind::Alert});
    Reminder due;
    due.fireTime = AddSeconds(Clock::LocalNow(), -60);
    // Without a repeat the reminder is spent once delivered, so Left() should no longer list it.
    due.repeat = RepeatInterval::None;
    due.title = "Your daily reward is ready!";
    due.body = "Come back and collect it";
    due.ticker = "A gift";
    due.largeIcon = "NotificationImg.png";
    due.hasAction = true;
    due.actionText = "Play";
    due.sound = "metoo.mp3";
    due.extraData = {{"data", "add what is required"}};
    LocalNotifications::Schedule(due, "daily");
    // A copy that differs only in time and title; the title is how Left() tells the two apart.
    Reminder future = due;
    future.fireTime = AddSeconds(Clock::LocalNow(), 86400);
    future.title = "Tomorrow";
    LocalNotifications::Schedule(future, "longTime");
    // Closed here because the program opens the same file next.
    LocalNotifications::Close();
  }

  // Starts the stand-in server and waits until it owns its name.
  void StartServer(bool silent = false) {
    // posix_spawn takes pointers to non-const characters, so the arguments are held in strings
    // that live until the call returns.
    std::string program = notification_server_PATH, record = Record().string(), mode = "--silent";
    // When silent is false the third entry is null and ends the list early; the last null ends it
    // otherwise.
    char* argv[] = {program.data(), record.data(), silent ? mode.data() : nullptr, nullptr};
    // posix_spawn returns an error number instead of setting errno, so 0 means success. Passing
    // environ puts the server on the same session bus as the test.
    ASSERT_EQ(posix_spawn(&server_, argv[0], nullptr, nullptr, argv, environ), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Until the server has created its record Received() is empty, so the loop keeps polling. The
    // steady clock holds the 20 second limit even if the system time is changed.
    while (Received() != std::vector<std::string>{"ready"} && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop also ends on timeout; this check tells the two apart.
    ASSERT_EQ(Received(), std::vector<std::string>{"ready"});
  }
  void StopServer() {
    // The guard matters beyond saving work: kill with -1 would signal every process the user may
    // signal, and with 0 the test's own process group.
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    // Reaps the child, so no zombie remains and its process id is not signalled after reuse.
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }

  ProgramRun Deliver(const std::map<std::string, std::optional<std::string>>& env = {}) {
    return RunProgram({SUMFALL_PATH, "--deliver-reminders", "--data-dir", (root_ / "data").string()}, env,
                      root_ / "output.txt");
  }

  fs::path Record() const { return root_ / "received.txt"; }
  // Reads the whole record afresh on each call; a file that does not exist yet gives an empty
  // list.
  std::vector<std::string> Received() const {
    std::vector<std::string> lines;
    std::ifstream in(Record());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Opens the store in the test process, so call it only after the program has finished with the
  // file.
  std::vector<std::string> Left() {
    LocalNotifications::Open(root_ / "data" / "reminders.sqlite3");
    std::vector<std::string> titles;
    for (const ScheduledReminder& s : LocalNotifications::Scheduled()) titles.push_back(s.reminder.title);
    LocalNotifications::Close();
    return titles;
  }

  fs::path root_;
  pid_t server_ = -1;
};

TEST_F(RemindersOnTheBus, DeliveringShowsExactlyTheDueReminderAndKeepsTheFutureOne) {
  ScheduleDueAndFuture();
  StartServer();
  const ProgramRun run = Deliver();
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> received = Received();
  // The first line is the server's own "ready", so two lines mean exactly one notification. This
  // must be an ASSERT because received[1] is read next.
  ASSERT_EQ(received.size(), 2u) << run.output;
  const std::string& shown = received[1];
  const fs::path assets = fs::path(SUMFALL_BUILT_ASSETS_DIR) / "notifications";
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // line begins with this text. The hints are searched for one by one below, which leaves their
  // order open.
  EXPECT_EQ(
      shown.rfind("app=Sumfall summary=Your daily reward is ready! body=Come back and collect it icon=" +
                      (assets / "NotificationImg.png").string() + " actions=['default', 'Play'] hints=",
                  0),
      0u)
      << shown;
  EXPECT_NE(shown.find("'sound-file': <'" + (assets / "metoo.mp3").string() + "'>"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("'x-sumfall-ticker': <'A gift'>"), std::string::npos) << shown;
  EXPECT_NE(shown.find("'x-sumfall-data': <{'data': 'add what is required'}>"), std::string::npos) << shown;
  EXPECT_EQ(Left(), std::vector<std::string>{"Tomorrow"});
  // Claimed once: a second run has nothing to show.
  ASSERT_EQ(Deliver().status, 0);
  EXPECT_EQ(Received().size(), 2u);
}

// No server on the bus, and no bus at all: one line, exit status 0, and the reminder stays due.
TEST_F(RemindersOnTheBus, WithNoServerOrNoBusDeliveringSaysSoInOneLineAndSucceeds) {
  struct Case {
    const char* name;
    std::map<std::string, std::optional<std::string>> env;
    const char* says;
  };
  const Case cases[] = {
      {"no server", {}, "Reminders: 1 due but not shown: no notification server on the session bus"},
      {"no bus",
       {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
        {"DISPLAY", std::nullopt},
        {"XDG_RUNTIME_DIR", std::nullopt}},
       "Reminders: 1 due but not shown: no session bus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(root_ / "data" / "reminders.sqlite3");
    ScheduleDueAndFuture();
    const ProgramRun run = Deliver(c.env);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind(c.says, 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_EQ(Left(), (std::vector<std::string>{"Your daily reward is ready!", "Tomorrow"}));
  }
}

// What could not be shown at log-in (no bus yet, then no server yet, by the timer or the game) is
// shown once the desktop is there, and only once.
TEST_F(RemindersOnTheBus, AReminderTheDesktopCouldNotShowIsShownOnceItCan) {
  const std::map<std::string, std::optional<std::string>> noBus = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                                                   {"DISPLAY", std::nullopt},
                                                                   {"XDG_RUNTIME_DIR", std::nullopt}};
  const std::vector<std::string> game = {SUMFALL_PATH, "--headless", "--frames",
                                         "1",          "--data-dir", (root_ / "data").string()};
  ScheduleDueAndFuture();
  EXPECT_EQ(Deliver(noBus).status, 0);
  EXPECT_EQ(Deliver().status, 0);
  EXPECT_EQ(RunProgram(game, noBus, root_ / "output.txt").status, 0);
  StartServer();
  const ProgramRun run = Deliver();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(RunProgram(game, {}, root_ / "output.txt").status, 0);
  EXPECT_EQ(Deliver().status, 0);
  const std::vector<std::string> received = Received();
  ASSERT_EQ(received.size(), 2u) << run.output;
  EXPECT_NE(received[1].find("summary=Your daily reward is ready!"), std::string::npos) << received[1];
  const std::vector<std::string> left = Left();
  EXPECT_EQ(std::count(left.begin(), left.end(), "Your daily reward is ready!"), 0);
}

// A server that never answers costs a few seconds on the delivery's own thread, and one line.
TEST_F(RemindersOnTheBus, AServerThatDoesNotAnswerIsGivenUpOn) {
  ScheduleDueAndFuture();
  // The silent server still reports "ready", so the delivery meets a name that is owned but gives
  // no answer.
  StartServer(true);
  const ProgramRun run = Deliver();
  EXPECT_EQ(run.status, 0);
  // The message is the same as when no server is present.
  EXPECT_EQ(run.output.rfind("Reminders: 1 due but not shown: no notification server on the session bus", 0),
            0u)
      << run.output;
  EXPECT_EQ(Received(), std::vector<std::string>{"ready"});
}

// The running game shows what fell due while it was closed as it starts.
TEST_F(RemindersOnTheBus, TheGameShowsWhatIsDueWhenItStarts) {
  ScheduleDueAndFuture();
  StartServer();
  const ProgramRun run =
      RunProgram({SUMFALL_PATH, "--headless", "--frames", "1", "--data-dir", (root_ / "data").string()}, {},
                 root_ / "output.txt");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> received = Received();
  ASSERT_EQ(received.size(), 2u) << run.output;
  EXPECT_NE(received[1].find("summary=Your daily reward is ready!"), std::string::npos);
  // Beside the menu's own long-absence reminder.
  const std::vector<std::string> left = Left();
  // Counts single titles instead of comparing the whole list, since the menu's reminder is in it
  // too.
  EXPECT_EQ(std::count(left.begin(), left.end(), "Tomorrow"), 1);
  EXPECT_EQ(std::count(left.begin(), left.end(), "Your daily reward is ready!"), 0);
}

}  // namespace
