/*
 * Starts a program through posix_spawnp and polls it with a waitpid that does not block. The first
 * status obtained is cached, because a child that has been reaped cannot be waited for again.
 */
#include "platform/child_process.h"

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
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The spawned program finds the end of its arguments by this null pointer.
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (failed != 0) {
    error = argv[0] + ": " + std::strerror(failed);
    return std::nullopt;
  }
  return ChildProcess(pid);
}

ChildProcess::~ChildProcess() {
  // A moved-from object has pid -1 and leaves the child to its new owner.
  if (pid_ > 0 && !status_) ExitStatus();
}

std::optional<int> ChildProcess::ExitStatus() {
  if (status_ || pid_ <= 0) return status_;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return std::nullopt;
  // An exit code of 3 gives 3; an end by signal 9 gives 128 + 9 = 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  return status_;
}
