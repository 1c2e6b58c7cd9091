#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

using Clock = FramePacer::Clock;
using namespace std::chrono_literals;

// A virtual clock: a frame's work moves it on, and so does the pacer's sleep.
struct VirtualTime {
  Clock::time_point now{};
  FramePacer::Time time() {
    return {[this] { return now; }, [this](Clock::time_point t) { now = std::max(now, t); }};
  }
};

// Ten seconds of frames at a 60 Hz cap, whatever each frame's work takes below a refresh.
TEST(FramePacerTest, SixHundredCappedFramesTakeTenSecondsWithinOnePerCent) {
  const struct {
    const char* what;
    std::chrono::microseconds least, most;
  } cases[] = {
      {"light frames", 1ms, 2ms},
      {"heavy frames, close to a refresh", 14ms, 16ms},
      {"frames of any weight", 0ms, 16ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualTime clock;
    FramePacer pacer(60, true, clock.time());
    std::mt19937 random(3);
    std::uniform_int_distribution<long> work(c.least.count(), c.most.count());
    pacer.FramePresented();  // the first frame starts the beat
    const Clock::time_point start = clock.now;
    for (int frame = 0; frame < 600; ++frame) {
      clock.now += std::chrono::microseconds(work(random));
      pacer.FramePresented();
    }
    EXPECT_NEAR(std::chrono::duration<double>(clock.now - start).count(), 10.0, 0.1);
  }
}

// Presents that wait for the display themselves come on the beat: nothing more is slept.
TEST(FramePacerTest, PresentsThatWaitForTheDisplayAreNotSleptAfter) {
  VirtualTime clock;
  int sleeps = 0;
  FramePacer::Time time = clock.time();
  time.sleepUntil = [&](Clock::time_point t) {
    if (t > clock.now + 200us) ++sleeps;
    clock.now = std::max(clock.now, t);
  };
  FramePacer pacer(60, true, time);
  const auto refresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  for (int frame = 0; frame < 120; ++frame) {
    clock.now += refresh;  // work and the wait for the display
    pacer.FramePresented();
  }
  EXPECT_EQ(sleeps, 0);
}

// A stall does not make the next frames rush to catch up with the old beat.
TEST(FramePacerTest, AfterAStallTheBeatStartsAgain) {
  VirtualTime clock;
  FramePacer pacer(60, true, clock.time());
  pacer.FramePresented();
  clock.now += 500ms;
  pacer.FramePresented();
  const Clock::time_point afterStall = clock.now;
  for (int frame = 0; frame < 60; ++frame) {
    clock.now += 1ms;
    pacer.FramePresented();
  }
  EXPECT_NEAR(std::chrono::duration<double>(clock.now - afterStall).count(), 1.0, 0.02);
}

}  // namespace
