// The saves of the real program when it is killed, or when two copies share one data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness.h"

namespace {

using namespace e2e;

// A bot's run that ends at its first row, long before its 100th frame: the final loss saves about a
// dozen values at once.
const std::vector<std::string> kShortRun = {
    "--scene", "MainGame", "--headless", "--autoplay", "--autoplay-miss", "1", "--runs", "1", "--seed", "4"};

std::vector<std::string> ShortRun(const std::filesystem::path& data) {
  std::vector<std::string> args = kShortRun;
  args.insert(args.end(), {"--data-dir", data.string()});
  return args;
}

std::string Saved(const std::filesystem::path& data) {
  return Run("sqlite3 '" + (data / "prefs.sqlite3").string() +
             "' \"select key || '=' || value from prefs order by key\" 2>&1");
}

using Values = std::map<std::string, std::string>;

// What the store in the folder holds, read back as the game would find it at its next start: the
// file must pass its full check first.
Values Stored(const std::filesystem::path& data) {
  const std::string file = (data / "prefs.sqlite3").string();
  EXPECT_EQ(Run("sqlite3 '" + file + "' 'PRAGMA integrity_check' 2>&1"), "ok\n") << file;
  std::istringstream rows(Run("sqlite3 -separator ' ' '" + file + "' 'select key, value from prefs' 2>&1"));
  Values values;
  for (std::string key, value; rows >> key >> value;) values[key] = value;
  return values;
}

// Where a tap lands, as shares of the 540 x 960 window from its top left.
struct Tap {
  float x, y;
};
constexpr Tap kGreetingClose{0.861f, 0.318f}, kShop{0.111f, 0.865f}, kUpgrades{0.306f, 0.865f};
constexpr Tap kDaily{0.5f, 0.865f}, kToCoinsShop{0.907f, 0.12f}, kBuyNeedle{0.38f, 0.635f};
constexpr Tap kExchangeOneDiamond{0.5f, 0.44f}, kUpgradeShield{0.852f, 0.224f}, kCollect{0.5f, 0.708f};

// One of the game's changes of several values, reached by a session of the real program.
struct BatchCase {
  const char* what;
  std::vector<std::string> args;  // besides the data folder, the taps and the frames
  std::vector<Tap> taps;          // one every 40 frames from frame 20; the last one makes the change
  std::optional<int> frames;      // how long the session lasts, if it does not end by itself
  int framesBefore;               // the same session stopped before the change begins
  const char* store;              // rows the store holds at the start
  Values saved;                   // some of what the change saves
};

constexpr int kFirstTap = 20, kTapEvery = 40;

// A session in the menu: the greeting closed, then these taps.
BatchCase InTheMenu(const char* what, std::vector<Tap> taps, Values saved) {
  taps.insert(taps.begin(), kGreetingClose);
  const int lastTap = kFirstTap + kTapEvery * static_cast<int>(taps.size() - 1);
  return {what,
          {"--headless", "--seed", "5"},
          taps,
          lastTap + kTapEvery,
          lastTap,
          // A player who can pay for any of these, and whose daily reward is due.
          "('coinsAmount', 'int', 600), ('diamonAmount', 'int', 5), ('nextTimeStampReward', 'float', 0)",
          std::move(saved)};
}

const std::vector<BatchCase>& Batches() {
  static const std::vector<BatchCase> batches = {
      {"the final loss",
       kShortRun,
       {},
       std::nullopt,
       100,
       nullptr,
       {{"totDeaths", "1"}, {"BestScore", "9"}, {"expLevel", "9"}}},
      InTheMenu("a purchase", {kShop, kBuyNeedle}, {{"coinsAmount", "100"}, {"skinOwnedNeedle", "1"}}),
      InTheMenu("an upgrade", {kUpgrades, kUpgradeShield}, {{"coinsAmount", "100"}, {"Shield", "1"}}),
      InTheMenu("an exchange", {kShop, kToCoinsShop, kExchangeOneDiamond},
                {{"coinsAmount", "1600"}, {"diamonAmount", "4"}}),
      InTheMenu("a daily collect", {kDaily, kCollect}, {{"coinsAmount", "700"}, {"dayInRowReward", "1"}}),
  };
  return batches;
}

class BatchSaves {
 public:
  BatchSaves(const BatchCase& c, const std::filesystem::path& dir) : case_(c), dir_(dir) {
    std::filesystem::create_directories(dir / "start");
    std::ofstream replay(dir / "taps.txt");
    int frame = kFirstTap;
    for (const Tap& tap : c.taps) {
      replay << frame << " began " << tap.x << ' ' << tap.y << '\n'
             << frame + 1 << " ended " << tap.x << ' ' << tap.y << '\n';
      frame += kTapEvery;
    }
    if (c.store) {
      Run("sqlite3 '" + (dir / "start" / "prefs.sqlite3").string() +
          "' \"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES " +
          c.store + "\"");
    }
  }

  // The session in a copy of the starting folder, stopped after `frames` (or when it ends by itself),
  // with these variables; returns its exit status.
  int Launch(const std::string& name, std::optional<int> frames, const std::vector<std::string>& env = {}) {
    const auto data = Data(name);
    std::filesystem::copy(dir_ / "start", data, std::filesystem::copy_options::recursive);
    std::vector<std::string> args = case_.args;
    if (frames) args.insert(args.end(), {"--frames", std::to_string(*frames)});
    if (!case_.taps.empty()) args.insert(args.end(), {"--replay", (dir_ / "taps.txt").string()});
    args.insert(args.end(), {"--data-dir", data.string()});
    Game game(args, env, dir_ / (name + ".err"));
    return game.Wait(60);
  }

  std::filesystem::path Data(const std::string& name) const { return dir_ / name; }

 private:
  const BatchCase& case_;
  std::filesystem::path dir_;
};

std::string Of(const Values& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? "(none)" : it->second;
}

// Each change of several values is stopped at every one of its writes, as a kill there would: the
// file is sound every time, and holds either the whole change or none of it.
TEST(SavesTest, AKillAtAnyWriteOfABatchLeavesItSavedWholeOrNotAtAll) {
  const auto dir = TempDir("batches");
  int index = 0;
  for (const BatchCase& c : Batches()) {
    SCOPED_TRACE(c.what);
    BatchSaves session(c, dir / std::to_string(index++));
    ASSERT_EQ(session.Launch("before", c.framesBefore), 0);
    ASSERT_EQ(session.Launch("whole", c.frames), 0);
    const Values before = Stored(session.Data("before")), whole = Stored(session.Data("whole"));
    for (const auto& [key, value] : c.saved) {
      EXPECT_NE(Of(before, key), value) << key << " already held what the change saves";
      EXPECT_EQ(Of(whole, key), value) << key << " after a session without a kill";
    }
    std::vector<std::string> changed;
    for (const auto& [key, value] : whole) {
      if (Of(before, key) != value) changed.push_back(key);
    }
    ASSERT_GE(changed.size(), 2u) << "a batch changes several values";

    // One more than the batch writes: the switch is never reached and the session ends as usual.
    const int writes = static_cast<int>(changed.size());
    for (int at = 1; at <= writes + 1; ++at) {
      SCOPED_TRACE("at write " + std::to_string(at) + " of " + std::to_string(writes));
      const std::string name = "die-at-" + std::to_string(at);
      const int status =
          session.Launch(name, c.frames, {"SUMFALL_TEST_DIE_AT_BATCH_WRITE=" + std::to_string(at)});
      EXPECT_EQ(status, at > writes ? 0 : 128 + SIGKILL);
      const Values after = Stored(session.Data(name));
      std::string kept, lost;
      for (const std::string& key : changed) (Of(after, key) == Of(before, key) ? lost : kept) += " " + key;
      EXPECT_TRUE(kept.empty() || lost.empty())
          << "half of the change was saved:" << kept << "; not saved:" << lost;
      if (at > writes) {
        EXPECT_EQ(lost, "") << "a session that was not stopped";
      }
    }
  }
}

// Whether some process holds a lock on the file, as the kernel lists it (without taking it, which
// could turn a copy away).
bool LockIsHeld(const std::filesystem::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find(inode) != std::string::npos) return true;
  return false;
}

// A second copy on the same folder must not write over the first one's results.
TEST(SavesTest, ASecondCopyOnTheSameDataFolderKeepsNothingAndSaysSo) {
  const auto dir = TempDir("two-copies");
  Game first({"--scene", "MainGame", "--headless", "--seed", "4", "--data-dir", (dir / "data").string()});
  for (int tries = 0; tries < 400 && !LockIsHeld(dir / "data" / "lock"); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(LockIsHeld(dir / "data" / "lock")) << "the first copy took the folder";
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
