/*
 * Rounds pixel sizes to steps that widen as sizes grow, so nearby sizes share a value.
 */
#include "platform/sdl/size_buckets.h"

#include <algorithm>
#include <bit>
#include <cmath>

int PictureSideBucket(float pixels) {
  const int wanted = std::clamp(static_cast<int>(std::ceil(pixels)), 8, 4096);
  // Subtracting one keeps a power of two on the finer step; 100 gets step 8, hence 104.
  const int step = std::max(1, static_cast<int>(std::bit_floor(static_cast<unsigned>(wanted - 1))) / 8);
  return (wanted + step - 1) / step * step;
}

int FontPixelBucket(float pixels) {
  const int size = std::max(1, static_cast<int>(std::lround(pixels)));
  if (size <= 48) return size;
  const int step = size <= 128 ? 4 : size <= 256 ? 8 : 16;
  return std::min((size + step / 2) / step * step, 1024);
}
