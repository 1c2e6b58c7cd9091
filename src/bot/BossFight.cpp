#include "bot/BossFight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "bot/DodgePlan.h"

namespace {

// Sizes as shares of the screen's height, which shows ten world units; times in frames at 60 a second.
constexpr float kUnit = 0.1f;
constexpr int kBeamGapFrames = 240;   // the next beam comes four seconds after one went
constexpr int kBeamEarlyFrames = 90;  // stand aside this long before the next is due
constexpr int kChargeFrames = 50;     // a muzzle seen glowing fires within this many frames
constexpr float kBeamWidth = 0.6f * kUnit;
constexpr float kStoneNear = 2.8f * kUnit;       // a homing stone this close is led about
constexpr float kStoneEnough = 1.6f * kUnit;     // as far from a stone as is worth keeping
constexpr float kEvadePerFrame = 0.15f * kUnit;  // nine units a second, over four times a stone's pace
constexpr float kTurnPerFrame = 0.12f;  // radians: at full pace, a circle of about a unit and a quarter
constexpr float kStonePerFrame = 2.0f * kUnit / 60;  // a stone homes at two units a second
constexpr float kStoneReach = 0.3f * kUnit;          // a grown stone's radius
constexpr float kShipRoom = 0.35f * kUnit;           // from the ship's middle to the screen's edge
constexpr float kFingerRoom = 0.06f;                 // the finger under the ship stays on the screen
constexpr float kRestHeight = 0.78f;                 // where the ship flies when nothing makes it move
constexpr float kAside = 1.6f * kUnit;               // beside the boss, out of its beam's way

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

const ScreenView::Hazard* Beam(const std::vector<ScreenView::Hazard>& hazards) {
  for (const auto& h : hazards) {
    if (h.kind == "Lazer") return &h;
  }
  return nullptr;
}

}  // namespace

void BossFight::Reset() {
  framesSinceBeam_ = -1;
  chargeSeen_ = 0;
  beamOn_ = false;
}

std::optional<ScreenView::Hazard> BossFight::ComingBeam(const ScreenView& view, float height) const {
  if (beamOn_) return std::nullopt;
  for (const ScreenView::Boss& boss : view.bosses) {
    if (boss.name != "Boss1") continue;
    // The muzzle glows for a second before a beam; and beams keep their rhythm once one was seen.
    int dueIn = framesSinceBeam_ < 0 ? kBeamEarlyFrames + 1 : kBeamGapFrames - framesSinceBeam_;
    if (boss.charging) dueIn = std::min(dueIn, kChargeFrames - chargeSeen_);
    if (dueIn > kBeamEarlyFrames) return std::nullopt;
    const float x = Centre(boss.rect).x, w = height * kBeamWidth;
    ScreenView::Hazard beam{"Lazer", {x - w / 2, boss.rect.y + boss.rect.height / 2, w, height}};
    beam.harmlessFor = std::max(0, dueIn);
    return beam;
  }
  return std::nullopt;
}

BossFight::Move BossFight::Next(const ScreenView& view, const std::vector<ScreenView::Hazard>& hazards,
                                Vector2 ship, float width, float height) {
  const bool beamNow = Beam(hazards) != nullptr;
  if (beamNow) {
    framesSinceBeam_ = 0;
  } else if (framesSinceBeam_ >= 0) {
    ++framesSinceBeam_;
  }
  beamOn_ = beamNow;
  const ScreenView::Boss& boss = view.bosses.front();
  chargeSeen_ = boss.charging ? chargeSeen_ + 1 : 0;
  const Vector2 bossAt = Centre(boss.rect);
  const bool armed = std::any_of(view.bars.begin(), view.bars.end(),
                                 [](const ScreenView::Bar& b) { return b.tag == "Bullet" && b.fill > 0; });

  // A Bullet pickup on its way down, not yet passed; else under the boss while armed; else beside it,
  // on the roomier side, out of the way of its beam.
  const ScreenView::Thing* pickup = nullptr;
  for (const auto& p : view.pickups) {
    if (p.tag != "Bullet" || p.rect.y > ship.y) continue;
    if (!pickup || p.rect.y > pickup->rect.y) pickup = &p;
  }
  const float aside = height * kAside;
  const float wantedX = pickup  ? Centre(pickup->rect).x
                        : armed ? bossAt.x
                                : (bossAt.x < width / 2 ? bossAt.x + aside : bossAt.x - aside);

  // Low enough to keep clear of the boss wherever it wanders.
  const float top = boss.rect.y + boss.rect.height + height * kUnit;
  return {wantedX, AwayFromStones(hazards, ship, {wantedX, height * kRestHeight}, {top, width, height, 0})};
}

std::optional<Vector2> BossFight::AwayFromStones(const std::vector<ScreenView::Hazard>& hazards, Vector2 ship,
                                                 Vector2 wanted, const Field& field) {
  std::vector<Vector2> stones;
  std::vector<Rect> falling;
  float nearest = field.height;
  for (const auto& h : hazards) {
    if (h.kind == "Fire_Stone_Logic") {
      stones.push_back(Centre(h.rect));
      nearest = std::min(nearest, Distance(stones.back(), ship));
    } else if (FallsWithTheWorld(h.kind) || h.kind == "FollowThePlayer") {
      falling.push_back(h.rect);
    }
  }
  if (nearest >= field.height * kStoneNear) return std::nullopt;
  const float room = field.height * kShipRoom;
  // High enough for the finger under the ship, and in the lower half, where there is room to turn.
  const float top = std::max(field.top, field.height / 2);
  const Rect area{room, top, field.width - 2 * room, std::max(field.height * (1 - kFingerRoom) - top, 1.0f)};
  const float h = field.height, pace = h * kEvadePerFrame, chase = h * kStonePerFrame,
              enough = h * kStoneEnough;
  // A stone touches the ship this much nearer than its middle does.
  const float stoneReach = h * kStoneReach;
  const auto inside = [&](Vector2 p) {
    return Vector2{std::clamp(p.x, area.x, area.x + area.width),
                   std::clamp(p.y, area.y, area.y + area.height)};
  };
  constexpr int kWays = 16, kLookAhead = 60;
  // Straight on, or turning either way round a stone at about a unit from it.
  constexpr std::array<float, 3> kTurns{0, kTurnPerFrame, -kTurnPerFrame};
  Vector2 best = ship;
  float bestKept = -1, bestFrom = 0;
  for (int way = -1; way < kWays; ++way) {
    for (const float turn : kTurns) {
      if (way < 0 && turn != 0) continue;  // standing still turns nowhere
      float heading = 2 * std::numbers::pi_v<float> * static_cast<float>(way) / kWays;
      const float speed = way < 0 ? 0 : pace;
      Vector2 p = ship;
      std::vector<Vector2> chasing = stones;
      float kept = enough;
      for (int frame = 1; frame <= kLookAhead && kept > 0; ++frame) {
        p = inside(p + Vector2{std::cos(heading), std::sin(heading)} * speed);
        heading += turn;
        for (Vector2& stone : chasing) {
          stone = MoveTowards(stone, p, chase);
          kept = std::min(kept, Distance(stone, p));
        }
        // What falls is as bad as a stone at its edge.
        const float fall = field.fallPerFrame * static_cast<float>(frame);
        for (const Rect& r : falling) {
          const float dx = std::max({r.x - p.x, 0.0f, p.x - r.x - r.width});
          const float dy = std::max({r.y + fall - p.y, 0.0f, p.y - r.y - fall - r.height});
          kept = std::min(kept, std::sqrt(dx * dx + dy * dy) + stoneReach);
        }
      }
      const float from = Distance(p, wanted);
      // Farthest from harm, as far as that matters; then nearest where the ship is wanted.
      if (kept > bestKept + 1 || (kept >= bestKept - 1 && from < bestFrom)) {
        const float first = 2 * std::numbers::pi_v<float> * static_cast<float>(way) / kWays;
        best = inside(ship + Vector2{std::cos(first), std::sin(first)} * speed);
        bestKept = kept;
        bestFrom = from;
      }
    }
  }
  return best;
}
