#include "platform/sdl/frame_pacer.h"

#include <utility>

FramePacer::FramePacer(double refreshHz, bool enabled) : FramePacer(refreshHz, enabled, Time{}) {}

FramePacer::FramePacer(double refreshHz, bool enabled, Time time)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : 60.0)), enabled_(enabled), time_(std::move(time)) {}

void FramePacer::FramePresented() {
  const Clock::time_point now = time_.now();
  if (!enabled_ || !started_) {
    started_ = true;
    released_ = now;
    return;
  }
  const auto beat = std::chrono::duration_cast<Clock::duration>(period_);
  const Clock::time_point next = released_ + beat;
  if (now < next) {
    time_.sleepUntil(next);
    released_ = next;
  } else {
    // Late by less than a frame: the beat holds. Later than that: a new beat from now.
    released_ = now - next < beat ? next : now;
  }
}
