#include "platform/sdl/flat_core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kTolerance = 1;    // levels a colour may stray within a row, or from its strip's shading
constexpr float kLeast = 0.25f;  // of the picture's area, for a core to be worth its quads
constexpr size_t kMostStrips = 6;

using Rgb = std::array<float, 3>;

Uint32 At(const SDL_Surface& s, int x, int y) {
  return static_cast<const Uint32*>(
      s.pixels)[static_cast<size_t>(y) * static_cast<size_t>(s.pitch / 4) + static_cast<size_t>(x)];
}

bool Opaque(Uint32 argb) { return (argb >> 24) == 0xFF; }

bool Near(Uint32 a, Uint32 b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kTolerance)
      return false;
  }
  return true;
}

Rgb ToRgb(Uint32 argb) {
  return {static_cast<float>((argb >> 16) & 0xFF), static_cast<float>((argb >> 8) & 0xFF),
          static_cast<float>(argb & 0xFF)};
}

}  // namespace

std::optional<FlatCore> FindFlatCore(const SDL_Surface& picture) {
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  const int w = picture.w, h = picture.h;
  if (w < 8 || h < 8) return std::nullopt;
  // Each row's run of opaque texels of one colour through the middle column: [from, to).
  std::vector<int> from(static_cast<size_t>(h), 0), to(static_cast<size_t>(h), 0);
  const int middle = w / 2;
  for (int y = 0; y < h; ++y) {
    const Uint32 centre = At(picture, middle, y);
    if (!Opaque(centre)) continue;
    int l = middle, r = middle + 1;
    while (l > 0 && Opaque(At(picture, l - 1, y)) && Near(At(picture, l - 1, y), centre)) --l;
    while (r < w && Opaque(At(picture, r, y)) && Near(At(picture, r, y), centre)) ++r;
    from[static_cast<size_t>(y)] = l;
    to[static_cast<size_t>(y)] = r;
  }
  // The largest rectangle of rows whose runs all span it.
  int64_t bestArea = 0;
  int bestTop = 0, bestBottom = 0, bestLeft = 0, bestRight = 0;
  for (int top = 0; top < h; ++top) {
    int left = 0, right = w;
    for (int bottom = top; bottom < h; ++bottom) {
      left = std::max(left, from[static_cast<size_t>(bottom)]);
      right = std::min(right, to[static_cast<size_t>(bottom)]);
      if (right <= left) break;
      const int64_t area = int64_t{right - left} * (bottom - top + 1);
      if (area > bestArea) {
        bestArea = area;
        bestTop = top, bestBottom = bottom + 1, bestLeft = left, bestRight = right;
      }
    }
  }
  // A texel in from each edge.
  const int left = bestLeft + 1, right = bestRight - 1, top = bestTop + 1, bottom = bestBottom - 1;
  if (right - left < 4 || bottom - top < 2 ||
      static_cast<float>((right - left) * (bottom - top)) < kLeast * static_cast<float>(w * h))
    return std::nullopt;
  const int column = (left + right) / 2;
  const auto row = [&](int y) { return ToRgb(At(picture, column, y)); };
  FlatCore core;
  core.left = static_cast<float>(left) / static_cast<float>(w);
  core.right = static_cast<float>(right) / static_cast<float>(w);
  // Strips as long as one even shading from their first row's colour keeps every row within the
  // tolerance: the slopes that do so narrow row by row until none is left. The colours are those at
  // the texel centres, carried on to the strip's edges.
  for (int first = top; first < bottom;) {
    const Rgb a = row(first);
    Rgb low, high;
    low.fill(-INFINITY);
    high.fill(INFINITY);
    int last = first;
    for (int y = first + 1; y < bottom; ++y) {
      const Rgb c = row(y);
      const float span = static_cast<float>(y - first);
      Rgb newLow = low, newHigh = high;
      bool open = true;
      for (int k = 0; k < 3; ++k) {
        newLow[k] = std::max(low[k], (c[k] - kTolerance - a[k]) / span);
        newHigh[k] = std::min(high[k], (c[k] + kTolerance - a[k]) / span);
        open = open && newLow[k] <= newHigh[k];
      }
      if (!open) break;
      low = newLow, high = newHigh;
      last = y;
    }
    Rgb start = a, end = a;
    for (int k = 0; k < 3; ++k) {
      const float slope = last > first ? (low[k] + high[k]) / 2 : 0;
      start[k] -= slope / 2;
      end[k] += slope * (static_cast<float>(last - first) + 0.5f);
    }
    core.strips.push_back({static_cast<float>(first) / static_cast<float>(h),
                           static_cast<float>(last + 1) / static_cast<float>(h), start, end});
    first = last + 1;
  }
  if (core.strips.size() > kMostStrips) return std::nullopt;
  return core;
}
