#pragma once

#include <optional>
#include <string>
#include <vector>

// A program started beside the game and watched without waiting for it, so that a slow or
// blocking program never holds up a frame.
class ChildProcess {
 public:
  // Looks the program up on PATH. Nothing is started if it cannot be found.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& argv, std::string& error);

  ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A program still running is left to run; it is reaped if it has ended by then.
  ~ChildProcess();

  // The exit status once the program has ended (128 + signal if it was killed), nothing before.
  std::optional<int> ExitStatus();

 private:
  explicit ChildProcess(int pid) : pid_(pid) {}
  int pid_;
  std::optional<int> status_;
};
