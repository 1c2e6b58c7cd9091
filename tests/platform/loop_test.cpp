/*
 * Runs whole frames of the engine and checks where hooked work falls in them. Hooks are added at a
 * place in the frame and last as long as the FrameHook handle that AddHook returns; what they see
 * of the scene, the clocks and each other shows the order of the steps. The last test uses the
 * same frames to see stored preferences written late, without a call from the game.
 */
#include "platform/core/loop.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/stores/prefs.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writes the frame's own steps into a shared log.
class Steps : public Component {
 public:
  // Must be set before the first frame runs, as the steps below write through it unchecked.
  std::vector<std::string>* log = nullptr;

  void FixedUpdate() override { log->push_back("fixed step"); }
  void Update() override { log->push_back("update"); }
  // Never finishes: each pass waits for the end of a frame, so it adds one entry per frame.
  Routine EveryEndOfFrame() {
    while (true) {
      co_await EndOfFrame();
      log->push_back("end of frame");
    }
  }
};

using FrameLoopTest = EngineTest;

// One fixed step in each frame of this length.
constexpr float kStepFrame = Time::kFixedDeltaTime;

TEST_F(FrameLoopTest, HookedWorkRunsAtItsPlaceInTheFrameInTheOrderItWasAdded) {
  std::vector<std::string> log;
  SceneManager::Register("Next", 98, [](Scene&) {});
  Steps& steps = OpenScene().CreateObject("Steps").AddComponent<Steps>();
  steps.log = &log;
  steps.StartRoutine(steps.EveryEndOfFrame());
  RunFrames(1, kStepFrame);  // past Start
  // Drops what the first frame logged, so the comparison covers exactly one frame.
  log.clear();

  // Each note names the scene active when it runs, which shows on which side of the scene change
  // the hook stands.
  auto note = [&log](const char* what) {
    return [&log, what] {
      const Scene* scene = SceneManager::GetActiveScene();
      log.push_back(std::string(what) + " in " + (scene ? scene->name() : "no scene"));
    };
  };
  // The two places are filled in turn, so the expected log shows that order counts within a place
  // and not across places. The handles are kept in variables because a hook ends with its handle.
  const FrameHook after1 = FrameLoop::AddHook(FramePlace::AfterFrame, note("after 1"));
  const FrameHook before1 = FrameLoop::AddHook(FramePlace::BeforeGameClock, note("before 1"));
  const FrameHook after2 = FrameLoop::AddHook(FramePlace::AfterFrame, note("after 2"));
  const FrameHook before2 = FrameLoop::AddHook(FramePlace::BeforeGameClock, note("before 2"));
  // The load takes effect inside the next frame: its early hooks still see "Test", the game's
  // steps run, and the hooks after the frame already see "Next".
  SceneManager::LoadScene("Next");
  RunFrames(1, kStepFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"before 1 in Test", "before 2 in Test", "fixed step", "update",
                                           "end of frame", "after 1 in Next", "after 2 in Next"}));

  log.clear();
  SceneManager::Close();
  RunFrames(1, kStepFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"before 1 in no scene", "before 2 in no scene"}))
      << "the real clock runs on with no scene; the rest of the frame is not there";
}

TEST_F(FrameLoopTest, WorkBeforeTheGameClockSeesTheFramesRealTimeAndSetsItsGameTime) {
  OpenScene();
  // Brings the frame count to 3, the number the hook has to see when it runs at the start of the
  // fourth frame.
  RunFrames(3);
  struct Seen {
    float realDelta = 0;
    double gameTime = 0;
    uint64_t frame = 0;
  } seen;
  bool stopGame = false;
  const FrameHook hook = FrameLoop::AddHook(FramePlace::BeforeGameClock, [&] {
    seen = {Time::unscaledDeltaTime(), Time::time(), Time::frameCount()};
    // Set ahead of the game's clock, the zero scale already applies to the frame that is running,
    // not just to the one after it.
    if (stopGame) Time::SetTimeScale(0);
  });
  const double gameTimeBefore = Time::time();
  RunFrames(1, 0.05f);
  EXPECT_FLOAT_EQ(seen.realDelta, 0.05f) << "this frame's real time";
  EXPECT_EQ(seen.gameTime, gameTimeBefore) << "the game's clock not moved yet";
  EXPECT_EQ(seen.frame, 3u) << "nor the frame count";

  stopGame = true;
  const double stoppedAt = Time::time();
  RunFrames(1, 0.05f);
  EXPECT_EQ(Time::time(), stoppedAt) << "the frame in which the game stops has no game time";
  EXPECT_EQ(Time::deltaTime(), 0);
}

TEST_F(FrameLoopTest, EndedHooksRunNoMoreEvenWhenEndedByWorkInTheSameFrame) {
  OpenScene();
  std::vector<std::string> log;
  FrameHook dropped = FrameLoop::AddHook(FramePlace::AfterFrame, [&] { log.push_back("dropped"); });
  FrameHook movedOver = FrameLoop::AddHook(FramePlace::AfterFrame, [&] { log.push_back("moved over"); });
  // Declared ahead of the work so that it can capture both handles by reference and end them while
  // it runs.
  FrameHook self, later;
  self = FrameLoop::AddHook(FramePlace::AfterFrame, [&] {
    log.push_back("self");
    // Ends the hook whose work is running. The next line still reads a capture of that work, so
    // the loop has to keep the function alive until it returns.
    self = {};
    later = {};
  });
  later = FrameLoop::AddHook(FramePlace::AfterFrame, [&] { log.push_back("later"); });
  const FrameHook stays = FrameLoop::AddHook(FramePlace::AfterFrame, [&] { log.push_back("stays"); });
  dropped = {};
  // Assigning a new hook ends the old one, and the new one joins at the back of the order, behind
  // "stays", rather than in the old position.
  movedOver = FrameLoop::AddHook(FramePlace::AfterFrame, [&] { log.push_back("in its place"); });
  RunFrames(2);
  // In the first frame "self" runs and ends "later" before its turn; the second frame has only the
  // last two hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"self", "stays", "in its place", "stays", "in its place"}));
}

// A write that another process's lock turns away is saved by a later frame, with no call of the
// game's own.
TEST_F(FrameLoopTest, TheFramesSaveWhatTheStoreCouldNotWriteOnceTheFileTakesWritesAgain) {
  const fs::path dir = fs::path(testing::TempDir()) / ("sumfall-loop-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "prefs.sqlite3";
  ASSERT_EQ(PlayerPrefs::Open(file), PlayerPrefs::OpenResult::Opened);
  OpenScene();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the file's write lock at once, through a second connection, so the store can't write the
  // value set next.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayerPrefs::SetInt("coins", 7);
  // The value that was turned away is counted as unsaved, not lost.
  ASSERT_EQ(PlayerPrefs::unsavedCount(), 1);
  // Frees the lock without telling the store, which has to find out by trying again.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past the store's next try
  RunFrames(1);
  EXPECT_EQ(PlayerPrefs::unsavedCount(), 0);
  int saved = 0;
  // Reads through the other connection, so the 7 must come from the file and not from the store's
  // memory. With no such row the callback would not run and the result would stay 0.
  ASSERT_EQ(sqlite3_exec(
                other, "SELECT value FROM prefs WHERE key = 'coins'",
                [](void* out, int, char** values, char**) {
                  *static_cast<int*>(out) = std::stoi(values[0]);
                  // Any other value would make sqlite3_exec stop and report SQLITE_ABORT.
                  return 0;
                },
                &saved, nullptr),
            SQLITE_OK);
  EXPECT_EQ(saved, 7);
  sqlite3_close(other);
  PlayerPrefs::Close();
  fs::remove_all(dir);
}

}  // namespace
