// The saves of the real program when it is killed, or when two copies share one data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "e2e/harness.h"

namespace {

using namespace e2e;

// A bot's run that ends at its first row: the final loss saves about a dozen values at once.
std::vector<std::string> ShortRun(const std::filesystem::path& data) {
  return {"--scene", "MainGame", "--headless", "--autoplay", "--autoplay-miss", "1",
          "--runs",  "1",        "--seed",     "4",          "--data-dir",      data.string()};
}

std::string Saved(const std::filesystem::path& data) {
  return Run("sqlite3 '" + (data / "prefs.sqlite3").string() +
             "' \"select key || '=' || value from prefs order by key\" 2>&1");
}

std::string Checked(const std::filesystem::path& data) {
  return Run("sqlite3 '" + (data / "prefs.sqlite3").string() + "' 'PRAGMA integrity_check' 2>&1");
}

// Killed just as the final loss starts writing, at many moments inside the write: the file is
// sound every time, and holds either the whole of the run's results or none of them.
TEST(SavesTest, AKillDuringTheFinalLossLeavesTheRunSavedWholeOrNotAtAll) {
  const auto dir = TempDir("kill");
  {
    Game whole(ShortRun(dir / "whole"));
    ASSERT_EQ(whole.Wait(60), 0);
  }
  const std::string all = Saved(dir / "whole");
  ASSERT_NE(all.find("totDeaths=1"), std::string::npos) << all;

  std::mt19937 random(7);
  int none = 0, whole = 0;
  for (int attempt = 0; attempt < 60; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const auto data = dir / ("killed" + std::to_string(attempt));
    const auto wal = data / "prefs.sqlite3-wal";
    auto game = std::make_unique<Game>(ShortRun(data));
    // Opening the store writes a burst into its log; the next growth after a quiet spell is the
    // final loss writing.
    using Clock = std::chrono::steady_clock;
    std::error_code ec;
    std::uintmax_t last = 0;
    auto changed = Clock::now();
    bool quiet = false;
    for (const auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;) {
      const std::uintmax_t size = std::filesystem::file_size(wal, ec);
      if (ec) continue;
      const auto now = Clock::now();
      if (size != last) {
        if (quiet && last > 0) break;
        last = size;
        changed = now;
      }
      quiet = now - changed > std::chrono::milliseconds(3);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
    game.reset();  // kill -9
    EXPECT_EQ(Checked(data), "ok\n");
    const std::string saved = Saved(data);
    if (saved.empty()) {
      ++none;
    } else {
      EXPECT_EQ(saved, all) << "a part of the run's results";
      ++whole;
    }
  }
  std::cout << "killed during the final loss: " << none << " saved nothing, " << whole << " saved all\n";
}

// A second copy on the same folder must not write over the first one's results.
TEST(SavesTest, ASecondCopyOnTheSameDataFolderKeepsNothingAndSaysSo) {
  const auto dir = TempDir("two-copies");
  Game first({"--scene", "MainGame", "--headless", "--seed", "4", "--data-dir", (dir / "data").string()});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Game second(ShortRun(dir / "data"), {}, dir / "second.err");
  EXPECT_EQ(second.Wait(60), 0);
  EXPECT_EQ(first.Stop(20), 0);
  EXPECT_EQ(Saved(dir / "data"), "") << "the second copy's run is not saved";
  std::ifstream errors(dir / "second.err");
  std::string line, said;
  while (std::getline(errors, line)) said += line + "\n";
  EXPECT_NE(said.find("another copy of Sumfall is using " + (dir / "data").string()), std::string::npos)
      << said;

  Game after(ShortRun(dir / "data"));
  EXPECT_EQ(after.Wait(60), 0);
  EXPECT_NE(Saved(dir / "data").find("totDeaths=1"), std::string::npos) << "the folder is free again";
}

}  // namespace
