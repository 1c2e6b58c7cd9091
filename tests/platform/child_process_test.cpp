#include "platform/os/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

// The game ignores these signals for itself; a program it starts ends by them as it would from a shell.
TEST(ChildProcessTest, AProgramStartedEndsByTheSignalsTheGameIgnores) {
  const std::pair<int, const char*> signals[] = {{SIGPIPE, "PIPE"}, {SIGXFSZ, "XFSZ"}};
  for (const auto& [signal, name] : signals) {
    SCOPED_TRACE(name);
    const auto before = std::signal(signal, SIG_IGN);
    std::string error;
    auto child = ChildProcess::Start({"sh", "-c", std::string("kill -") + name + " $$"}, error);
    std::signal(signal, before);
    ASSERT_TRUE(child) << error;
    // A bound against a hang, not a measure.
    std::optional<int> status;
    for (int tries = 0; tries < 1000 && !(status = child->ExitStatus()); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(status, 128 + signal);
  }
}

}  // namespace
