#include "platform/sdl/visible_hull.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr float kMostArea = 0.9f;  // of the picture: above it the hull's triangles cost more than they save

// What of a convex polygon lies where a * x + b * y <= c.
std::vector<Vector2> Clip(const std::vector<Vector2>& polygon, float a, float b, float c) {
  std::vector<Vector2> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    const float fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
    if (fp <= 0) out.push_back(p);
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) out.push_back(p + (q - p) * (fp / (fp - fq)));
  }
  return out;
}

}  // namespace

std::optional<VisibleHull> FindVisibleHull(const SDL_Surface& picture) {
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  const int w = picture.w, h = picture.h;
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  int sumLow = INT_MAX, sumHigh = INT_MIN, differenceLow = INT_MAX, differenceHigh = INT_MIN;
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      sumLow = std::min(sumLow, x + y), sumHigh = std::max(sumHigh, x + y);
      differenceLow = std::min(differenceLow, x - y), differenceHigh = std::max(differenceHigh, x - y);
    }
  }
  if (left > right) return std::nullopt;
  // Texel (x, y) covers [x, x + 1] x [y, y + 1]; a texel more on every side for the filter's reach.
  constexpr float kSpare = 1;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float x0 = std::max(0.0f, static_cast<float>(left) - kSpare);
  const float x1 = std::min(fw, static_cast<float>(right) + 1 + kSpare);
  const float y0 = std::max(0.0f, static_cast<float>(top) - kSpare);
  const float y1 = std::min(fh, static_cast<float>(bottom) + 1 + kSpare);
  std::vector<Vector2> polygon{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  polygon = Clip(polygon, -1, -1, -(static_cast<float>(sumLow) - 2 * kSpare));            // x + y >= low
  polygon = Clip(polygon, 1, 1, static_cast<float>(sumHigh) + 2 + 2 * kSpare);            // x + y <= high
  polygon = Clip(polygon, -1, 1, -(static_cast<float>(differenceLow) - 1 - 2 * kSpare));  // x - y >= low
  polygon = Clip(polygon, 1, -1, static_cast<float>(differenceHigh) + 1 + 2 * kSpare);    // x - y <= high
  if (polygon.size() < 3) return std::nullopt;
  double twiceArea = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  VisibleHull hull;
  hull.area = static_cast<float>(std::abs(twiceArea) / 2 / (static_cast<double>(w) * h));
  if (hull.area > kMostArea) return std::nullopt;
  for (const Vector2& p : polygon) hull.corners.push_back({p.x / fw, p.y / fh});
  return hull;
}
