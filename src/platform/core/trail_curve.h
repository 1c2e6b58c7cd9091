#pragma once

#include <deque>
#include <vector>

#include "platform/core/draw.h"

// A trail's points (oldest first, as the trail keeps them) as a smooth curve to draw, newest first,
// each with the birth time it would have had. Points are picked at even steps of birth time, so the
// same ones stay picked from frame to frame and a bend keeps its shape as it streams away; a cubic
// B-spline over them rounds off the corners of sudden moves without ever swinging wider than the
// points themselves. It starts on the newest point and ends on the oldest. `seconds` is how long a
// point lives; with no point older than that, at most kMaxTrailCurvePoints come back.
inline constexpr int kMaxTrailCurvePoints = 72;
std::vector<TrailRenderer::Point> TrailCurve(const std::deque<TrailRenderer::Point>& points, float seconds);
