#include "platform/sdl/size_hold.h"

#include <algorithm>
#include <cmath>

namespace {

// Scaled up this much at most while moving: softer for a moment, never blurred.
constexpr float kMovingStretch = 1.5f;
// A growing drawing is rasterised this far ahead, so that it crosses few sizes on its way.
constexpr float kGrowthAhead = 1.5f;
// Smaller changes than this are a drawing standing still (layout rounding, float noise).
constexpr float kStill = 0.25f;
// A drawing hidden for a moment (a blink, a panel swapped) still moves on from where it was.
constexpr uint64_t kForgetAfterFrames = 30;

}  // namespace

float SizeHold::Pixels(const void* site, float pixels) {
  Held& h = held_[site];
  const bool known = h.frame > 0;
  const bool moving = known && std::abs(pixels - h.asked) > kStill;
  if (!moving) {
    h.raster = pixels;  // new or standing still: its own size, to be sharp
  } else if (pixels > h.raster * kMovingStretch) {
    h.raster = std::max(pixels, std::min(pixels * kGrowthAhead, largest_));
  }
  h.asked = pixels;
  h.frame = frame_;
  return h.raster;
}

void SizeHold::NextFrame(float largest) {
  largest_ = largest;
  if (++frame_ % kForgetAfterFrames == 0) {
    std::erase_if(held_, [&](const auto& entry) { return frame_ - entry.second.frame > kForgetAfterFrames; });
  }
}
