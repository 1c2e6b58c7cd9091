/*
 * Starts a program with posix_spawnp and polls for its end with a non-blocking waitpid. Start
 * returns an object holding the pid, ExitStatus collects the result and keeps it in status_, and
 * the destructor tries once more if nothing was collected.
 */
#include "platform/os/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty()) {
    error = "no program given";
    return std::nullopt;
  }
  std::vector<char*> args;
  // The pointers borrow argv's own strings, so argv must stay unchanged until the spawn call
  // returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The game ignores a closed connection's and a file-size limit's signals for itself; a program it
  // starts gets their usual effect back.
  sigset_t usual;
  sigemptyset(&usual);
  sigaddset(&usual, SIGPIPE);
  sigaddset(&usual, SIGXFSZ);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigdefault(&attributes, &usual);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    error = argv[0] + ": " + std::strerror(failed);
    return std::nullopt;
  }
  return ChildProcess(pid);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) ExitStatus();
}

std::optional<int> ChildProcess::ExitStatus() {
  // A collected pid may be given to another process, so the stored status answers from then on.
  if (status_ || pid_ <= 0) return status_;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return std::nullopt;
  // An exit code of 3 gives 3; death by SIGKILL (9) gives 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  return status_;
}
