// The saves of the real program when it is killed, or when two copies share one data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// The copy that keeps nothing says so on screen for as long as it runs, in both scenes, over every
// panel, without covering a button or another text. The test holds the folder itself, as a first
// copy would.
TEST(SavesTest, ACopyThatKeepsNothingSaysSoOnEveryScreen) {
  const auto dir = TempDir("unsaved-notice");
  const std::string notice = " Another Sumfall is running: this one does not save";
  struct Moment {
    const char* name;
    const char* scene;
    const char* touches;
  };
  const std::vector<Moment> moments{
      {"greeting", "MainMenu", ""},
      {"options", "MainMenu",
       "20 began 0.861 0.318\n21 ended 0.861 0.318\n60 began 0.907 0.05\n61 ended 0.907 0.05\n"},
      {"shop", "MainMenu",
       "20 began 0.861 0.318\n21 ended 0.861 0.318\n60 began 0.111 0.865\n61 ended 0.111 0.865\n"},
      {"run", "MainGame", ""},
      {"paused", "MainGame", "20 began 0.907 0.052\n21 ended 0.907 0.052\n"},
  };
  // Each moment's report and picture; the copy holding `data` decides whether saves are kept.
  const auto launch = [&](const std::filesystem::path& data, const Moment& m, const std::string& size) {
    const auto here = dir / (data.filename().string() + "-" + m.name + "-" + size);
    std::filesystem::create_directories(here);
    std::ofstream(here / "touches.txt") << m.touches;
    const auto shot =
        ScreensFolder("saves-screens") / (data.filename().string() + "-" + m.name + "-" + size + ".png");
    Game game({"--scene", m.scene, "--headless", "--window", size, "--seed", "4", "--replay",
               (here / "touches.txt").string(), "--frames", "100", "--screenshot", shot.string(), "--report",
               (here / "report.txt").string(), "--data-dir", data.string()});
    EXPECT_EQ(game.Wait(60), 0);
    return here / "report.txt";
  };
  const auto noticeIn = [&](const std::vector<Text>& texts) {
    return std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == notice; });
  };

  const auto held = dir / "held";
  std::filesystem::create_directories(held);
  const int lock = open((held / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  for (const std::string size : {"540x960", "1080x1920"}) {
    const float width = std::stof(size.substr(0, size.find('x')));
    const float height = std::stof(size.substr(size.find('x') + 1));
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(m.name) + " at " + size);
      const auto report = launch(held, m, size);
      const auto texts = ReadTexts(report);
      const auto shown = noticeIn(texts);
      ASSERT_NE(shown, texts.end()) << "the notice is not on the screen";
      EXPECT_TRUE(shown->x >= 0 && shown->x + shown->w <= width && shown->y >= 0 &&
                  shown->y + shown->h <= height)
          << "it leaves the window";
      const auto covers = [&](float x, float y, float w, float h) {
        return shown->x < x + w && x < shown->x + shown->w && shown->y < y + h && y < shown->y + shown->h;
      };
      for (const Text& t : texts) {
        EXPECT_TRUE(&t == &*shown || !covers(t.x, t.y, t.w, t.h)) << "it covers " << t.path << t.text;
      }
      for (const auto& [path, b] : ReadButtons(report)) {
        EXPECT_FALSE(covers(b.x, b.y, b.w, b.h)) << "it covers " << path;
      }
    }
  }
  close(lock);

  // A copy that saves says nothing of the kind, in either scene.
  for (const Moment& m : {moments.front(), moments.back()}) {
    SCOPED_TRACE(std::string("saving, ") + m.name);
    const auto texts = ReadTexts(launch(dir / "free", m, "540x960"));
    EXPECT_GT(texts.size(), 2u);
    EXPECT_EQ(noticeIn(texts), texts.end());
  }
}

}  // namespace
