#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Holds the frame rate to the display's refresh by releasing frames on a steady beat, sleeping out
// what is left of each frame. Where presenting already waits for the display (vsync), frames come
// on the beat by themselves and nothing is slept; where it does not (a virtual X server), the sleep
// keeps the rate. A frame that comes late is not made up for by rushing the next ones.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  struct Time {
    std::function<Clock::time_point()> now = Clock::now;
    std::function<void(Clock::time_point)> sleepUntil = [](Clock::time_point t) {
      std::this_thread::sleep_until(t);
    };
  };

  FramePacer(double refreshHz, bool enabled);
  // On another clock, as a test has it.
  FramePacer(double refreshHz, bool enabled, Time time);

  // Right after each present.
  void FramePresented();
  double refreshHz() const { return 1.0 / period_.count(); }

 private:
  std::chrono::duration<double> period_;
  bool enabled_;
  Time time_;
  Clock::time_point released_{};  // when the last frame was let go, on the beat
  bool started_ = false;
};
