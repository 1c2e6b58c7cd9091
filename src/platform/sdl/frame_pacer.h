#pragma once

#include <array>
#include <chrono>

// Holds the frame rate to the display's refresh when presenting does not wait for it (no vsync,
// as under a virtual X server), by sleeping out the rest of each frame.
class FramePacer {
 public:
  FramePacer(double refreshHz, bool enabled);

  // Right after each present.
  void FramePresented();
  double refreshHz() const { return 1.0 / period_.count(); }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kWindow = 15;  // frames judged for whether presents wait

  bool PresentsWait() const;

  std::chrono::duration<double> period_;
  bool enabled_;
  Clock::time_point lastFrameEnd_{};
  Clock::time_point released_{};  // when the last frame was let go, on the beat
  // Whether each recent frame, from the end of our sleep to the end of its present, was much shorter
  // than a refresh: then nothing waited for the display and the next frame must.
  std::array<bool, kWindow> quick_{};
  int samples_ = 0;
};
