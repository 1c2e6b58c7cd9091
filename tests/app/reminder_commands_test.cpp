// --install-reminders and --uninstall-reminders, run as the real program with the user's
// configuration folder in a temporary place and a stand-in systemctl that records its arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/services/notify.h"
#include "support/program.h"

namespace {

namespace fs = std::filesystem;

class ReminderCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / ("sumfall-units-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    std::ofstream(root_ / "bin" / "systemctl") << "#!/bin/sh\n"
                                                  "echo \"$*\" >> \"$FAKE_SYSTEMCTL_LOG\"\n"
                                                  "exit \"${FAKE_SYSTEMCTL_STATUS:-0}\"\n";
    fs::permissions(root_ / "bin" / "systemctl", fs::perms::owner_all);
  }
  void TearDown() override {
    // The last test opens the reminders in a file under this folder, so the store is moved to
    // memory before the folder goes.
    LocalNotifications::OpenInMemory();
    fs::remove_all(root_);
  }

  ProgramRun Sumfall(std::vector<std::string> args, const std::string& path, const std::string& status = "0",
                     std::map<std::string, std::optional<std::string>> env = {}) {
    args.insert(args.begin(), SUMFALL_PATH);
    // Inserting into a map leaves the keys it already has, so a variable the caller passes in
    // `env` wins over these defaults.
    env.insert({{"XDG_CONFIG_HOME", (root_ / "config").string()},
                {"PATH", path},
                {"FAKE_SYSTEMCTL_LOG", (root_ / "systemctl.log").string()},
                {"FAKE_SYSTEMCTL_STATUS", status}});
    return RunProgram(args, env, root_ / "output.txt");
  }
  std::string WithFake() const { return (root_ / "bin").string() + ":/usr/bin:/bin"; }

  fs::path Units() const { return root_ / "config" / "systemd" / "user"; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Calls come back in the order they were made; with no log file the list is empty, which means
  // systemctl was not called.
  std::vector<std::string> SystemctlCalls() const {
    std::vector<std::string> calls;
    std::ifstream in(root_ / "systemctl.log");
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    return calls;
  }

  fs::path root_;
};

// The data folder's name has what systemd would otherwise take as a specifier, a variable, a quote
// and an escape.
TEST_F(ReminderCommandsTest, InstallWritesATimerThatRunsThisProgramOnTheDataFolderAndEnablesIt) {
  // In the folder's real name the quotes are bare and the end is a backslash followed by the
  // letter n, not a line break.
  const fs::path data = root_ / "my data %h $HOME \"q\" \\n";
  const ProgramRun run = Sumfall({"--install-reminders", "--data-dir", data.string()}, WithFake());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string service = Read(Units() / "sumfall-reminders.service");
  // What the unit file must hold for that name: % and $ are doubled, while a quote and a backslash
  // each get a backslash in front.
  const std::string escapedData = (root_ / "my data %%h $$HOME \\\"q\\\" \\\\n").string();
  // The line ends on both sides make this a match of the whole line, so an extra argument would
  // fail it. The program is expected under its canonical path, with symbolic links resolved.
  EXPECT_NE(service.find("\nExecStart=\"" + fs::canonical(SUMFALL_PATH).string() +
                         "\" \"--deliver-reminders\" \"--data-dir\" \"" + escapedData + "\"\n"),
            std::string::npos)
      << service;
  const std::string timer = Read(Units() / "sumfall-reminders.timer");
  EXPECT_NE(timer.find("\nOnCalendar=*:0/15\n"), std::string::npos) << timer;
  EXPECT_NE(timer.find("\nPersistent=true\n"), std::string::npos) << timer;
  EXPECT_NE(timer.find("\nWantedBy=timers.target\n"), std::string::npos) << timer;
  // The order counts: systemd has to reread its unit files before it can enable a timer that was
  // just written.
  EXPECT_EQ(SystemctlCalls(), (std::vector<std::string>{"--user daemon-reload",
                                                        "--user enable --now sumfall-reminders.timer"}));
}

// The closing quote of --deliver-reminders must be followed by the line end, which shows that no
// data folder is passed on when none was given.
TEST_F(ReminderCommandsTest, WithoutADataFolderTheTimerRunsTheProgramAlone) {
  ASSERT_EQ(Sumfall({"--install-reminders"}, WithFake()).status, 0);
  EXPECT_NE(
      Read(Units() / "sumfall-reminders.service")
          .find("\nExecStart=\"" + fs::canonical(SUMFALL_PATH).string() + "\" \"--deliver-reminders\"\n"),
      std::string::npos);
}

// A failing systemctl, and none at all: the files stay and one line says how to enable them.
TEST_F(ReminderCommandsTest, WhenSystemctlFailsOrIsMissingTheFilesStayAndTheOutputSaysHowToEnableThem) {
  struct Case {
    const char* name;
    std::string path;
  };
  // The second path names a folder that does not exist, so no systemctl is found there; the status
  // of 1 passed below matters to the first case alone.
  for (const Case& c : {Case{"failing", WithFake()}, Case{"missing", (root_ / "nothing").string()}}) {
    SCOPED_TRACE(c.name);
    // Units left by the first case would otherwise satisfy the checks of the second.
    fs::remove_all(Units());
    const ProgramRun run = Sumfall({"--install-reminders"}, c.path, "1");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(fs::exists(Units() / "sumfall-reminders.service"));
    EXPECT_TRUE(fs::exists(Units() / "sumfall-reminders.timer"));
    EXPECT_NE(
        run.output.find("to enable it run: systemctl --user daemon-reload && systemctl --user enable --now "
                        "sumfall-reminders.timer\n"),
        std::string::npos)
        << run.output;
  }
}

TEST_F(ReminderCommandsTest, UninstallDisablesAndRemovesTheTimerAndItsService) {
  ASSERT_EQ(Sumfall({"--install-reminders"}, WithFake()).status, 0);
  fs::remove(root_ / "systemctl.log");
  const ProgramRun run = Sumfall({"--uninstall-reminders"}, WithFake());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(fs::exists(Units() / "sumfall-reminders.service"));
  EXPECT_FALSE(fs::exists(Units() / "sumfall-reminders.timer"));
  // The timer is disabled while systemd still knows it, and the reload comes last.
  EXPECT_EQ(SystemctlCalls(), (std::vector<std::string>{"--user disable --now sumfall-reminders.timer",
                                                        "--user daemon-reload"}));
}

// The leaderboard's settings come from the session's environment, which the timer's runs inherit:
// only the game, which uses them, is stopped by a bad one.
TEST_F(ReminderCommandsTest, OnlyTheGameIsStoppedByABadLeaderboardSetting) {
  // The reminder's time is set in this process but judged by the program in another, so it has to
  // come from the system's clock and not from one a test has set.
  Clock::UseSystem();
  Debug::SetEcho(false);
  const std::string data = (root_ / "data").string();
  // With these variables unset the program finds no session bus, so delivery ends in the same
  // message on a desktop and on a build machine, and no notification pops up.
  const std::map<std::string, std::optional<std::string>> noBus = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                                                   {"DISPLAY", std::nullopt},
                                                                   {"XDG_RUNTIME_DIR", std::nullopt}};
  for (const auto& [variable, value] :
       {std::pair{"SUMFALL_LEADERBOARD", "redis://"}, std::pair{"SUMFALL_PLAYER_NAME", "<none>"}}) {
    SCOPED_TRACE(variable);
    LocalNotifications::Open(fs::path(data) / "reminders.sqlite3");
    LocalNotifications::RegisterKinds({NotificationKind::Alert});
    Reminder due;
    // A minute in the past, so the reminder is already due when the program looks.
    due.fireTime = AddSeconds(Clock::LocalNow(), -60);
    due.title = "Due";
    LocalNotifications::Schedule(due, "due");
    // The store is closed here before the program opens the same file.
    LocalNotifications::Close();
    auto env = noBus;
    env[variable] = value;
    const ProgramRun deliver = Sumfall({"--deliver-reminders", "--data-dir", data}, WithFake(), "0", env);
    EXPECT_EQ(deliver.status, 0) << deliver.output;
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // output begins with the text and that no complaint about the setting comes before it.
    EXPECT_EQ(deliver.output.rfind("Reminders: 1 due but not shown: no session bus", 0), 0u)
        << deliver.output;
    for (const char* command : {"--install-reminders", "--uninstall-reminders"}) {
      const ProgramRun run = Sumfall({command, "--data-dir", data}, WithFake(), "0", env);
      EXPECT_EQ(run.status, 0) << command << ": " << run.output;
    }
    const ProgramRun game =
        Sumfall({"--headless", "--frames", "1", "--data-dir", data}, WithFake(), "0", env);
    // Status 2 with a line that names the variable tells a refused setting from the status 1 of a
    // failed install.
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.output.rfind(std::string("sumfall: ") + variable, 0), 0u) << game.output;
  }
}

}  // namespace
