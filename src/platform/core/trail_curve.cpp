#include "platform/core/trail_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kKnotsPerLifetime = 10;
// A span gets a drawn point for about every this many degrees it turns, so that straight stretches
// cost one step and bends look round. Each span is cut by its own shape alone, so it looks the same
// in every frame.
constexpr float kDegreesPerStep = 12;
constexpr int kMaxStepsPerSpan = 5;
// A lifetime holds at most one knot more than it has steps, and the newest point; the ends add a span.
static_assert(1 + kMaxStepsPerSpan * (kKnotsPerLifetime + 3) <= kMaxTrailCurvePoints);

using Point = TrailRenderer::Point;

float Degrees(Vector2 a, Vector2 b) {
  return std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)) * 180 / std::numbers::pi_v<float>;
}

// The uniform cubic B-spline over four knots at t from 0 to 1, position and birth time alike.
Point Blend(const Point* k, float t) {
  const float s = 1 - t;
  const float w[4] = {s * s * s / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                      (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
  Point p{{0, 0}, 0};
  for (int i = 0; i < 4; ++i) {
    p.position += k[i].position * w[i];
    p.born += k[i].born * w[i];
  }
  return p;
}

// How many straight steps a span needs: by how much it turns, seen at the finest cut.
int Steps(const Point* k) {
  Vector2 probe[kMaxStepsPerSpan + 1];
  for (int i = 0; i <= kMaxStepsPerSpan; ++i)
    probe[i] = Blend(k, static_cast<float>(i) / kMaxStepsPerSpan).position;
  float turn = 0;
  for (int i = 1; i < kMaxStepsPerSpan; ++i)
    turn += Degrees(probe[i] - probe[i - 1], probe[i + 1] - probe[i]);
  return std::clamp(static_cast<int>(std::ceil(turn / kDegreesPerStep)), 1, kMaxStepsPerSpan);
}

// Newest first: the newest point and the oldest point of each step of birth time, each end three
// times over so that the spline starts and ends on it.
std::vector<Point> Knots(const std::deque<Point>& points, double step) {
  std::vector<Point> knots(3, points.back());
  double bucket = std::floor(points.back().born / step);
  for (size_t i = points.size() - 1; i-- > 0;) {
    const double b = std::floor(points[i].born / step);
    if (b != bucket) knots.push_back(points[i + 1]);
    bucket = b;
  }
  if (knots.back().born != points.front().born) knots.push_back(points.front());
  knots.push_back(points.front());
  knots.push_back(points.front());
  return knots;
}

}  // namespace

std::vector<Point> TrailCurve(const std::deque<Point>& points, float seconds) {
  if (points.size() < 2) return {points.rbegin(), points.rend()};
  const double step = std::max(static_cast<double>(seconds), 1e-3) / kKnotsPerLifetime;
  const std::vector<Point> knots = Knots(points, step);
  std::vector<Point> curve{knots.front()};
  for (size_t i = 0; i + 3 < knots.size(); ++i) {
    const int steps = Steps(&knots[i]);
    for (int k = 1; k <= steps; ++k) curve.push_back(Blend(&knots[i], static_cast<float>(k) / steps));
  }
  return curve;
}
