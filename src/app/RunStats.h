#pragma once

#include <chrono>
#include <ostream>

#include "platform/sdl/frame_stats.h"

// Figures of one run of the program, for --stats and the benchmarks.
class RunStats {
 public:
  RunStats();
  void FrameDrawn(const FrameStats& frame);
  void Print(std::ostream& out) const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_;
  Clock::time_point firstFrame_;
  Clock::time_point lastFrame_;
  long frames_ = 0;
  long presented_ = 0;
  long drawCalls_ = 0;
  long textureSwitches_ = 0;
  int maxDrawCalls_ = 0;
  double opaquePixels_ = 0, blendedPixels_ = 0, redrawnPixels_ = 0;
};
