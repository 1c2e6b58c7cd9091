#include "bot/DodgePlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kFramesAStep = 3;
constexpr int kSteps = 24;         // how far ahead the plan looks: 72 frames
constexpr int kPlaces = 48;        // places across the screen
constexpr float kCloseCost = 400;  // as bad as this many pixels away from where the gate wants the ship
// A mine turns after the ship as the ship moves: how far aside it may come, for each pixel it closes in.
constexpr float kMineTurn = 0.3f;

}  // namespace

bool FallsWithTheWorld(std::string_view kind) {
  return kind != "shock" && kind != "warning" && kind != "Lazer" && kind != "Fire_Stone_Logic" &&
         kind != "Boss1" && kind != "Boss2" && kind != "FollowThePlayer";
}

float DodgePlan::Next(const std::vector<ScreenView::Hazard>& hazards, Vector2 ship, float wanted, bool* clear,
                      int* lasts) const {
  if (clear) *clear = true;
  if (lasts) *lasts = kSteps * kFramesAStep;
  std::vector<const ScreenView::Hazard*> deadly;
  // What can reach the ship's height within the plan's time: not behind it, not too far ahead.
  const float horizon = fallPerFrame * kSteps * kFramesAStep + 2 * shipRadius;
  for (const auto& h : hazards) {
    // A mine falls and closes in at once: from twice as far.
    const float reach = h.kind == "FollowThePlayer" ? 2 * horizon : horizon;
    const bool ahead = h.rect.y <= ship.y + shipRadius && h.rect.y + h.rect.height >= ship.y - reach;
    if (h.kind != "warning" && ahead) deadly.push_back(&h);
  }
  if (deadly.empty()) return wanted;

  // Where a sliding part's left edge is `frames` from now, turning back at the band's ends.
  const auto Slid = [&](const Rect& r, float vx, int frames) {
    const float lo = bandMiddle - bandReach, hi = bandMiddle + bandReach;
    float centre = r.x + r.width / 2 + vx * static_cast<float>(frames);
    for (int turns = 0; turns < 4 && (centre < lo || centre > hi); ++turns)
      centre = centre > hi ? 2 * hi - centre : 2 * lo - centre;
    return centre - r.width / 2;
  };
  // Where everything deadly will be, frame by frame: a disc, or a box (with the ship's reach
  // measured from its edges).
  struct Shape {
    bool round;
    float cx, cy, r;            // a disc
    float x0, x1, top, bottom;  // a box
  };
  constexpr int kFrames = kSteps * kFramesAStep;
  std::vector<std::vector<Shape>> shapes(kFrames + 1);
  // Where each mine's middle will be: falling with the world and heading for the ship as it is now.
  std::vector<Vector2> chasing;
  for (const ScreenView::Hazard* h : deadly)
    chasing.push_back({h->rect.x + h->rect.width / 2, h->rect.y + h->rect.height / 2});
  for (int frames = 0; frames <= kFrames; ++frames) {
    for (size_t i = 0; i < deadly.size(); ++i) {
      const ScreenView::Hazard* h = deadly[i];
      if (h->kind == "FollowThePlayer") {
        if (frames > 0) chasing[i] = MoveTowards(chasing[i], ship, minePerFrame) + Vector2{0, fallPerFrame};
        if (frames < h->harmlessFor) continue;
        // It may turn either way and fall faster, but never rises: it homes no faster than it falls.
        const float r = h->rect.width / 2, turn = minePerFrame * static_cast<float>(frames) * kMineTurn;
        const Vector2 c = chasing[i];
        shapes[static_cast<size_t>(frames)].push_back(
            {turn == 0, c.x, c.y, r, c.x - r - turn, c.x + r + turn, c.y - r, c.y + r + turn});
        continue;
      }
      if (frames < h->harmlessFor) continue;
      const bool shock = h->kind == "shock", slides = h->kind == "SquareObstacle";
      const bool stone = h->kind == "Fire_Stone_Logic",
                 boss = h->kind == "Lazer" || h->kind == "Boss1" || h->kind == "Boss2";
      const float fall = FallsWithTheWorld(h->kind) ? fallPerFrame * static_cast<float>(frames) : 0;
      // A part seen sliding goes on, turning at the band's ends; one not seen yet may go either way.
      // A boss and its beam may come either way, and so may a stone that homes on the ship.
      const float widen = boss         ? driftPerFrame * static_cast<float>(frames)
                          : stone      ? homingPerFrame * static_cast<float>(frames)
                          : !slides    ? 0
                          : h->vx == 0 ? slidePerFrame * static_cast<float>(frames)
                                       : slidePerFrame * kFramesAStep;
      const float shift = slides && h->vx != 0 ? Slid(h->rect, h->vx, frames) - h->rect.x : 0;
      // A shock strikes as the camera shakes, and the shake carries the ship a little.
      const float grow = shock ? shakeReach : 0;
      const float r = h->rect.width / 2;
      shapes[static_cast<size_t>(frames)].push_back(
          {h->round && widen == 0, h->rect.x + r, h->rect.y + fall + r, r + grow,
           h->rect.x + shift - widen - grow, h->rect.x + shift + h->rect.width + widen + grow,
           h->rect.y + fall - grow, h->rect.y + fall + h->rect.height + grow});
    }
  }
  // Whether the ship at x, grown by `spare`, touches anything `frames` from now.
  const auto hit = [&](float x, int frames, float spare = 0) {
    const float own = shipRadius + spare;
    for (const Shape& s : shapes[static_cast<size_t>(frames)]) {
      if (s.round) {
        const float dx = x - s.cx, dy = ship.y - s.cy, reach = s.r + own;
        if (dx * dx + dy * dy < reach * reach) return true;
      } else {
        const float dx = std::max({s.x0 - x, 0.0f, x - s.x1}),
                    dy = std::max({s.top - ship.y, 0.0f, ship.y - s.bottom});
        if (dx * dx + dy * dy < own * own) return true;
      }
    }
    return false;
  };

  const float span = std::max(right - left, 1.0f);
  const auto place = [&](int i) { return left + span * static_cast<float>(i) / (kPlaces - 1); };
  const int wide =
      std::clamp(static_cast<int>(fingerPerFrame * kFramesAStep / (span / (kPlaces - 1))), 1, kPlaces);
  // from[k][i]: where the way to place i after k steps came from (-2: no clear way there);
  // cost[k][i]: how far that way kept from `wanted`, step by step, so that the ship stays where the
  // gate wants it for as long as it safely can.
  constexpr int kNone = -2;
  std::vector<std::vector<int>> from(kSteps + 1, std::vector<int>(kPlaces, kNone));
  std::vector<std::vector<float>> cost(kSteps + 1, std::vector<float>(kPlaces, 0));
  const int start =
      std::clamp(static_cast<int>(std::lround((ship.x - left) / span * (kPlaces - 1))), 0, kPlaces - 1);
  from[0][start] = -1;
  int lastStep = 0;
  for (int k = 0; k < kSteps; ++k) {
    bool any = false;
    for (int j = 0; j < kPlaces; ++j) {
      // Clear where it goes, both on the way and once there.
      const int frames = (k + 1) * kFramesAStep;
      if (hit(place(j), frames - kFramesAStep / 2 - 1) || hit(place(j), frames)) continue;
      const bool close = hit(place(j), frames, shipRadius);
      for (int i = std::max(0, j - wide); i <= std::min(kPlaces - 1, j + wide); ++i) {
        if (from[k][i] == kNone) continue;
        // Brushing past things is allowed, but costs: the world does not fall quite as foreseen.
        const float c = cost[k][i] + std::abs(place(j) - wanted) + (close ? kCloseCost : 0);
        if (from[k + 1][j] == kNone || c < cost[k + 1][j]) {
          from[k + 1][j] = i;
          cost[k + 1][j] = c;
          any = true;
        }
      }
    }
    if (!any) break;
    lastStep = k + 1;
  }
  // The cheapest of the ways that stay clear the farthest ahead.
  int best = -1;
  for (int i = 0; i < kPlaces; ++i) {
    if (from[lastStep][i] != kNone && (best < 0 || cost[lastStep][i] < cost[lastStep][best])) best = i;
  }
  if (clear) *clear = lastStep == kSteps;
  if (lasts) *lasts = lastStep * kFramesAStep;
  if (best < 0 || lastStep == 0) return ship.x;
  int at = best;
  for (int k = lastStep; k > 1; --k) at = from[k][at];
  // Where the way holds the ship at the wanted place, hold it there exactly.
  if (std::abs(place(at) - wanted) <= span / (kPlaces - 1)) return wanted;
  return place(at);
}
