/*
 * Feeds TrailCurve with made-up flights and checks the drawn curve: its ends, its smoothness, its
 * number of points and its steadiness between frames. Flown produces the raw points, oldest first,
 * as a ship moving sideways would leave them, and the curve comes back newest first.
 */
#include "platform/core/trail_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr float kLifetime = 0.6f;
constexpr float kFrame = 1.0f / 60;

// What a trail keeps over a lifetime of frames: every point drifts down with the world and the
// ship leaves a new one where `shipX` puts it.
std::deque<TrailRenderer::Point> Flown(const std::function<float(int)>& shipX, float speed,
                                       int frames = static_cast<int>(kLifetime / kFrame)) {
  // New points go in at y = 0 after the older ones have drifted, so the front is the oldest and
  // lowest. The default run is about 0.6 * 60 = 36 frames.
  std::deque<TrailRenderer::Point> points;
  for (int f = 0; f < frames; ++f) {
    for (auto& p : points) p.position.y -= speed * kFrame;
    points.push_back({{shipX(f), 0}, f * kFrame});
  }
  return points;
}

// The largest change of direction from one drawn segment to the next, in degrees.
float SharpestTurn(const std::vector<TrailRenderer::Point>& curve) {
  float sharpest = 0;
  for (size_t i = 2; i < curve.size(); ++i) {
    const Vector2 a = curve[i - 1].position - curve[i - 2].position;
    const Vector2 b = curve[i].position - curve[i - 1].position;
    const float cosine = (a.x * b.x + a.y * b.y) / (a.magnitude() * b.magnitude());
    // Rounding can push the cosine of two parallel segments just past 1, where acos gives no
    // number, hence the clamp. Fewer than three points have no turn and give 0.
    sharpest =
        std::max(sharpest, std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>);
  }
  return sharpest;
}

TEST(TrailCurveTest, ASuddenSideStepBecomesARoundedBendThatStaysWithinIt) {
  // The ship jumps 1 unit sideways at frame 18 while a frame's drift is only 2.5 / 60, about 0.04,
  // which is what makes the raw corner so sharp.
  const auto points = Flown([](int f) { return f < 18 ? 0.0f : 1.0f; }, 2.5f);
  const auto curve = TrailCurve(points, kLifetime);
  ASSERT_GE(curve.size(), 3u);
  EXPECT_EQ(curve.front().position, points.back().position) << "it leaves the ship where it is";
  EXPECT_EQ(curve.front().born, points.back().born);
  EXPECT_EQ(curve.back().position, points.front().position) << "and ends at the oldest point";
  EXPECT_LT(SharpestTurn(curve), 30) << "the raw points turn by almost 90 degrees at once";
  for (const auto& p : curve) {
    EXPECT_GE(p.position.x, 0) << "no overshoot beside the path";
    EXPECT_LE(p.position.x, 1);
  }
  for (size_t i = 1; i < curve.size(); ++i) EXPECT_LE(curve[i].born, curve[i - 1].born) << "newest first";
}

TEST(TrailCurveTest, AWildFastTrailIsDrawnWithABoundedNumberOfPoints) {
  // The ship crosses 5 units on every frame, the kind of path that would ask for the most points.
  const auto points = Flown([](int f) { return f % 2 == 0 ? -2.5f : 2.5f; }, 7);
  EXPECT_LE(TrailCurve(points, kLifetime).size(), static_cast<size_t>(kMaxTrailCurvePoints));
  const auto calm = Flown([](int) { return 0.0f; }, 2.5f);
  EXPECT_LT(TrailCurve(calm, kLifetime).size(), calm.size()) << "a straight trail needs fewer points";
}

TEST(TrailCurveTest, ABendKeepsItsShapeFromOneFrameToTheNext) {
  const auto shipX = [](int f) { return std::sin(static_cast<float>(f) * 0.3f); };
  // The longer flight repeats the shorter one and adds a frame, so the points they share differ
  // only by that frame's drift.
  const auto before = Flown(shipX, 2.5f, 30);
  const auto after = Flown(shipX, 2.5f, 31);
  const auto a = TrailCurve(before, kLifetime), b = TrailCurve(after, kLifetime);
  // Away from the ship, the same stretch of curve, only moved down by one frame of drift.
  int compared = 0;
  for (const auto& p : a) {
    // The newest 0.15 s is left out, because the bend next to the ship may still change when
    // another point arrives.
    if (p.born > before.back().born - 0.15) continue;
    // Birth times do not drift, so they identify the same curve point in both flights.
    const auto same =
        std::find_if(b.begin(), b.end(), [&](const auto& q) { return std::abs(q.born - p.born) < 1e-9; });
    ASSERT_NE(same, b.end()) << "born " << p.born;
    EXPECT_NEAR(same->position.x, p.position.x, 1e-4);
    EXPECT_NEAR(same->position.y, p.position.y - 2.5f * kFrame, 1e-4);
    ++compared;
  }
  // Keeps the test from passing merely because the loop skipped everything.
  EXPECT_GT(compared, 5);
}

}  // namespace
