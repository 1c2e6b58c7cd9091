/*
 * Adds up the figures of each frame as it ends and turns them into averages only when printed. The
 * clock starts with the object, so it has to be made at the start of the program for the first
 * frame's time to include the loading.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <algorithm>

RunStats::RunStats() : start_(Clock::now()) {}

void RunStats::FrameDrawn(const FrameStats& frame) {
  const auto now = Clock::now();
  if (frames_ == 0) firstFrame_ = now;
  lastFrame_ = now;
  ++frames_;
  if (frame.presented) ++presented_;
  drawCalls_ += frame.drawCalls;
  textureSwitches_ += frame.textureSwitches;
  opaquePixels_ += frame.opaquePixels;
  blendedPixels_ += frame.blendedPixels;
  // Counted only for presented frames, to match the count Print divides it by.
  if (frame.presented) redrawnPixels_ += frame.redrawnPixels;
  maxDrawCalls_ = std::max(maxDrawCalls_, frame.drawCalls);
}

void RunStats::Print(std::ostream& out) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB.
  const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // Without a frame the averages would divide by zero and the first frame has no time.
  if (frames_ == 0) {
    out << "frames: 0\npeak memory: " << peakMiB << " MiB\n";
    return;
  }
  const double firstMs = std::chrono::duration<double, std::milli>(firstFrame_ - start_).count();
  // Spans the gaps between frames, one fewer than the frames: 61 frames over one second make 60 a
  // second.
  const double seconds = std::chrono::duration<double>(lastFrame_ - firstFrame_).count();
  const auto n = static_cast<double>(frames_);
  out << "frames: " << frames_ << '\n'
      << "frames drawn: " << presented_ << " (the others showed what the one before did)\n"
      << "frames per second: " << (seconds > 0 ? (n - 1) / seconds : 0) << '\n'
      << "draw calls per frame: " << static_cast<double>(drawCalls_) / n << " (most " << maxDrawCalls_
      << ")\n"
      << "texture switches per frame: " << static_cast<double>(textureSwitches_) / n << '\n'
      << "pixels filled per frame: " << opaquePixels_ / n << " opaque, " << blendedPixels_ / n << " blended\n"
      << "pixels drawn anew per frame drawn: "
      << (presented_ > 0 ? redrawnPixels_ / static_cast<double>(presented_) : 0)
      << " (the rest kept from the frame before)\n"
      << "first frame after start: " << firstMs << " ms\n"
      << "peak memory: " << peakMiB << " MiB\n";
}
