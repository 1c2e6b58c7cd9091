#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

FramePacer::FramePacer(double refreshHz, bool enabled)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : 60.0)), enabled_(enabled) {}

bool FramePacer::PresentsWait() const {
  const int judged = std::min(samples_, kWindow);
  const int quick = static_cast<int>(std::count(quick_.begin(), quick_.begin() + judged, true));
  return judged > 0 && quick * 2 < judged;
}

void FramePacer::FramePresented() {
  const Clock::time_point now = Clock::now();
  const bool first = lastFrameEnd_ == Clock::time_point{};
  if (!first) quick_[static_cast<size_t>(samples_++ % kWindow)] = now - lastFrameEnd_ < period_ * 0.85;
  if (first || !enabled_ || PresentsWait()) {
    lastFrameEnd_ = released_ = now;
    return;
  }
  // A steady beat; after a stall of more than a frame, a new beat instead of a rush to catch up.
  Clock::time_point next = released_ + std::chrono::duration_cast<Clock::duration>(period_);
  if (next + period_ < now) next = now;
  if (next > now) std::this_thread::sleep_until(next);
  released_ = next;
  lastFrameEnd_ = Clock::now();
}
