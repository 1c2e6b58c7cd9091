#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program of ours run as a player's shell would, with some of the environment changed (a value of
// nothing removes the variable), its output and errors collected in one text; in `workingDir` when
// one is given.
struct ProgramRun {
  int status = -1;  // -1 if it had to be stopped
  std::string output;
};

inline ProgramRun RunProgram(const std::vector<std::string>& argv,
                             const std::map<std::string, std::optional<std::string>>& env,
                             const std::filesystem::path& outputFile,
                             const std::filesystem::path& workingDir = {}) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (!env.contains(var.substr(0, var.find('=')))) vars.push_back(var);
  }
  for (const auto& [name, value] : env) {
    if (value) vars.push_back(name + "=" + *value);
  }
  std::vector<char*> envp, args;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvCopy = argv;
  for (std::string& a : argvCopy) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  if (failed != 0) {
    run.output = std::string("cannot start: ") + std::strerror(failed);
    return run;
  }
  // A bound against a hang, not a measure: the programs answer in well under a second.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int raw = 0;
  bool stopped = false;
  while (!stopped && waitpid(pid, &raw, WNOHANG) == 0) {
    stopped = std::chrono::steady_clock::now() > until;
    if (stopped) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!stopped) run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::ifstream in(outputFile);
  std::ostringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}
