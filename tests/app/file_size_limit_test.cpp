// The real program under a limit on the size of the files it may write (as `ulimit -f` sets): a
// write past it fails like one to a full disk, and the game plays on and says what it did not keep.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exit status of the program run with `args` under the limit, 128 + the signal that ended it,
// or -1 if it had to be stopped.
int RunLimited(std::vector<std::string> args, rlim_t limitBytes, const fs::path& output) {
  args.insert(args.begin(), SUMFALL_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    const rlimit limit{limitBytes, limitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it, whatever this test's process does
    execv(argv[0], argv.data());
    _exit(127);
  }
  // A bound against a hang, not a measure: a short run takes a second or two.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each text the log must hold, with DATA/ standing for the data folder.
struct Limit {
  const char* what;
  rlim_t bytes;
  std::vector<std::string> args;
  std::vector<std::string> said;
};

TEST(FileSizeLimitTest, TheGamePlaysOnAndTheLogSaysWhatWasNotKept) {
  const std::vector<std::string> menu{"--headless", "--frames", "100"};
  const std::vector<std::string> runs{"--scene", "MainGame", "--headless", "--autoplay", "--autoplay-miss",
                                      "1",       "--runs",   "3",          "--seed",     "4"};
  const Limit limits[] = {
      // SQLite's shared memory beside each store takes 32 KiB: below that no store opens.
      {"smaller than any store",
       16 * 1024,
       menu,
       {"prefs: cannot write DATA/prefs.sqlite3 (disk I/O error); progress will not be kept"}},
      // Room for the shared memory and a few pages of the write-ahead log, which three runs outgrow.
      {"outgrown by the preferences while playing",
       33 * 1024,
       runs,
       {" values to DATA/prefs.sqlite3 (disk I/O error); keeping them in memory and trying again",
        " values not saved to DATA/prefs.sqlite3"}},
      {"outgrown by the reminders at the menu", 40 * 1024, menu, {"DATA/reminders.sqlite3 (disk I/O error)"}},
  };
  int n = 0;
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.what);
    const fs::path dir = fs::path(testing::TempDir()) /
                         ("sumfall-fsize-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> args = limit.args;
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    EXPECT_EQ(RunLimited(args, limit.bytes, dir / "output.txt"), 0) << Read(dir / "output.txt");
    const std::string log = Read(dir / "data" / "sumfall.log");
    for (std::string text : limit.said) {
      text.replace(text.find("DATA/"), 5, (dir / "data").string() + "/");
      EXPECT_NE(log.find(text), std::string::npos) << text << "\nis not in\n" << log;
    }
    fs::remove_all(dir);
  }
}

}  // namespace
