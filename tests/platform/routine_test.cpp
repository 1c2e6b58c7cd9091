/*
 * Starts coroutines on a small component and plays frames to check when they resume, what ends
 * them and what a throw does. StartRoutine runs a coroutine up to its first co_await at once;
 * later steps run from the frames played by RunFrames and RunSeconds, while the scene's scheduler
 * counts what is still running. The coroutines leave their traces in the component's ticks and
 * log, which the tests read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "support/game_fixture.h"

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int ticks = 0;

  // The count goes up before the wait, so ticks is one more than the number of waits that have
  // finished.
  Routine Ticker(float period) {
    while (true) {
      ++ticks;
      co_await Wait(period);
    }
  }
  Routine Steps() {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("next frame");
    co_await EndOfFrame();
    log.push_back("end of frame");
  }
  Routine SelfStopping() {
    log.push_back("before");
    // This runs within the routine's own first step, so the routine is stopped while it is still
    // executing. It goes on to the co_await and must not be resumed from there.
    StopAllRoutines();
    co_await NextFrame();
    log.push_back("never");
  }
  Routine Throwing() {
    log.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("no such picture");
  }
  void Update() override { log.push_back("update"); }
};

using RoutineTest = EngineTest;

Runner& MakeRunner(Scene& scene) { return scene.CreateObject("Runner").AddComponent<Runner>(); }

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenWaitsGameTime) {
  Runner& r = MakeRunner(OpenScene());
  r.StartRoutine(r.Ticker(1.0f));
  EXPECT_EQ(r.ticks, 1);
  // The two runs stop 0.05 s before and after the 1 s mark, so the result does not hang on the
  // exact frame in which the wait ends.
  RunSeconds(0.95f);
  EXPECT_EQ(r.ticks, 1);
  RunSeconds(0.1f);
  EXPECT_EQ(r.ticks, 2);
}

TEST_F(RoutineTest, GameTimeScaleStretchesAndFreezesWaits) {
  struct Case {
    float scale;
    float realSeconds;
    int ticks;
  };
  // Waits count scaled time: at 0.7, 1.35 real seconds make 0.945 and the 1 s wait is still on,
  // while 1.5 make 1.05 and it is over. At 0 it never ends.
  for (const Case c :
       {Case{0.0f, 5.0f, 1}, Case{0.7f, 1.35f, 1}, Case{0.7f, 1.5f, 2}, Case{1.0f, 1.05f, 2}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " for " << c.realSeconds << " s");
    // The time scale is global, so the one set by the preceding case has to go before the next
    // scene opens.
    Time::Reset();
    Runner& r = MakeRunner(OpenScene());
    Time::SetTimeScale(c.scale);
    r.StartRoutine(r.Ticker(1.0f));
    RunSeconds(c.realSeconds);
    EXPECT_EQ(r.ticks, c.ticks);
  }
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPointsOfTheFrame) {
  Runner& r = MakeRunner(OpenScene());
  RunFrames(1);  // started
  // Drops the "update" of the frame just played, which would otherwise come before "first".
  r.log.clear();
  r.StartRoutine(r.Steps());
  RunFrames(1);
  // The frame: Update, then due routines, then end of frame.
  EXPECT_EQ(r.log, (std::vector<std::string>{"first", "update", "next frame", "end of frame"}));
}

TEST_F(RoutineTest, StoppingEndsOneAllOrItselfAndRemovalEndsThemAll) {
  Scene& scene = OpenScene();
  Runner& r = MakeRunner(scene);
  const RoutineHandle a = r.StartRoutine(r.Ticker(0.1f));
  r.StartRoutine(r.Ticker(0.1f));
  EXPECT_EQ(scene.scheduler().count(), 2u);
  r.StopRoutine(a);
  EXPECT_FALSE(scene.scheduler().IsRunning(a));
  EXPECT_EQ(scene.scheduler().count(), 1u);
  r.StopAllRoutines();
  EXPECT_EQ(scene.scheduler().count(), 0u);
  const int ticks = r.ticks;
  RunSeconds(1);
  EXPECT_EQ(r.ticks, ticks);

  r.StartRoutine(r.SelfStopping());
  RunFrames(2);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "never"), 0);

  Runner& doomed = MakeRunner(scene);
  doomed.StartRoutine(doomed.Ticker(0.1f));
  scene.Destroy(doomed.gameObject());
  // The count is read after a frame has been played, not straight after Destroy.
  RunFrames(1);
  EXPECT_EQ(scene.scheduler().count(), 0u);
  RunSeconds(1);  // nothing resumes into the removed component
}

// The conductor runs the spawner's volley as its own routine, so that stopping the conductor's
// routines ends the volley; the routine's frame still points at the spawner that made it.
TEST_F(RoutineTest, ARoutineMadeByOneComponentRunsOnAnotherAndEndsWithEither) {
  Scene& scene = OpenScene();
  Runner& maker = MakeRunner(scene);
  Runner& owner = MakeRunner(scene);
  owner.StartRoutine(maker.Ticker(0.1f));
  EXPECT_EQ(scene.scheduler().CountOwnedBy(&owner), 1u);
  RunSeconds(0.25f);
  // Ticks fall at 0, 0.1 and 0.2 s, the first of them inside StartRoutine.
  EXPECT_EQ(maker.ticks, 3);
  owner.StopAllRoutines();
  RunSeconds(0.25f);
  EXPECT_EQ(maker.ticks, 3) << "stopped with the component it was started on";

  owner.StartRoutine(maker.Ticker(0.1f));
  scene.Destroy(maker.gameObject());
  RunSeconds(0.5f);  // nothing resumes into the removed maker
  // The maker is gone by now, so the check asks the scheduler about the owner and does not touch
  // the maker's ticks.
  EXPECT_EQ(scene.scheduler().CountOwnedBy(&owner), 0u);
}

TEST_F(RoutineTest, RepeatedCallsFollowTheirDelayAndRate) {
  Runner& r = MakeRunner(OpenScene());
  int calls = 0;
  r.InvokeRepeating([&] { ++calls; }, 0.5f, 1.0f);
  RunSeconds(0.45f);
  EXPECT_EQ(calls, 0);
  RunSeconds(2.1f);  // at 0.5, 1.5 and 2.5 s
  EXPECT_EQ(calls, 3);
}

// A routine that throws ends there; the frame that ran it throws on to its caller, and the
// frames after it go on without the routine.
TEST_F(RoutineTest, ARoutineThatThrowsEndsAndTheFrameThrowsOn) {
  Runner& r = MakeRunner(OpenScene());
  r.StartRoutine(r.Throwing());
  // The first step only logs and suspends, so StartRoutine returns normally and the throw comes
  // from the next frame.
  EXPECT_EQ(r.scene().scheduler().count(), 1u);
  try {
    RunFrames(1);
    // Reached only if RunFrames returns without throwing.
    ADD_FAILURE() << "the frame went on";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no such picture");
  }
  EXPECT_EQ(r.scene().scheduler().count(), 0u);
  EXPECT_NO_THROW(RunFrames(2));
}

}  // namespace
