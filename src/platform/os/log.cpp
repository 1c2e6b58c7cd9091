#include "platform/os/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace {

// The saves open on a thread of their own at start-up and may have something to say meanwhile.
struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool echo = true;
  bool capturing = false;
  std::vector<std::string> captured;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Debug::Log(std::string_view line) {
  LogState& s = State();
  const std::lock_guard lock(s.mutex);
  if (s.echo) std::cerr << line << '\n';
  if (s.file.is_open()) s.file << line << std::endl;  // flushed, so a crash keeps the lines before it
  if (s.capturing) s.captured.emplace_back(line);
}

void Debug::OpenFile(const std::filesystem::path& path) {
  LogState& s = State();
  const std::lock_guard lock(s.mutex);
  s.file.close();
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) std::cerr << "sumfall: cannot write the log file " << path.string() << '\n';
}

void Debug::CloseFile() {
  const std::lock_guard lock(State().mutex);
  State().file.close();
}

void Debug::SetEcho(bool toStderr) {
  const std::lock_guard lock(State().mutex);
  State().echo = toStderr;
}

void Debug::StartCapture() {
  const std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

std::vector<std::string> Debug::TakeCaptured() {
  const std::lock_guard lock(State().mutex);
  std::vector<std::string> out;
  out.swap(State().captured);
  return out;
}
