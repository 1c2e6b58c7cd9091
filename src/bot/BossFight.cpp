#include "bot/BossFight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sizes as shares of the screen's height, which shows ten world units; times in frames at 60 a second.
constexpr float kUnit = 0.1f;
constexpr int kBeamGapFrames = 240;    // and the next comes four seconds after it went
constexpr int kBeamEarlyFrames = 90;   // stand aside this long before the next is due
constexpr int kChargeSeenFrames = 30;  // a glowing muzzle may fire this soon
constexpr float kBeamWidth = 0.6f * kUnit;
constexpr float kStoneNear = 2.8f * kUnit;  // a homing stone this close is led round
constexpr float kOrbitRadius = 1.4f * kUnit;
constexpr float kOrbitLow = 2.0f * kUnit;       // the circle's middle, below the middle of the screen
constexpr float kOrbitPerFrame = 0.1f * kUnit;  // six units a second, three times a stone's pace
constexpr float kShipRoom = 0.35f * kUnit;      // from the ship's middle to the screen's edge

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

const ScreenView::Hazard* Beam(const std::vector<ScreenView::Hazard>& hazards) {
  for (const auto& h : hazards) {
    if (h.kind == "Lazer") return &h;
  }
  return nullptr;
}

}  // namespace

void BossFight::Reset() {
  circling_ = false;
  framesSinceBeam_ = -1;
  beamOn_ = false;
}

std::optional<ScreenView::Hazard> BossFight::ComingBeam(const ScreenView& view, float height) const {
  if (beamOn_) return std::nullopt;
  for (const ScreenView::Boss& boss : view.bosses) {
    if (boss.name != "Boss1") continue;
    // The muzzle glows for a second before a beam; and beams keep their rhythm once one was seen.
    int dueIn = framesSinceBeam_ < 0 ? kBeamEarlyFrames + 1 : kBeamGapFrames - framesSinceBeam_;
    if (boss.charging) dueIn = std::min(dueIn, kChargeSeenFrames);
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
  const Vector2 bossAt = Centre(boss.rect);
  const bool armed = std::any_of(view.bars.begin(), view.bars.end(),
                                 [](const ScreenView::Bar& b) { return b.tag == "Bullet" && b.fill > 0; });

  // The nearest homing stone decides whether to circle.
  float nearest = height;
  for (const auto& h : hazards) {
    if (h.kind == "Fire_Stone_Logic") nearest = std::min(nearest, Distance(Centre(h.rect), ship));
  }
  if (nearest < height * kStoneNear) {
    const float r = height * kOrbitRadius, room = height * kShipRoom;
    const Vector2 middle{std::clamp(bossAt.x, r + room, width - r - room), height / 2 + height * kOrbitLow};
    if (!circling_) angle_ = std::atan2(ship.y - middle.y, ship.x - middle.x);
    circling_ = true;
    angle_ += height * kOrbitPerFrame / r;
    if (angle_ > std::numbers::pi_v<float>) angle_ -= 2 * std::numbers::pi_v<float>;
    return {middle.x, Vector2{middle.x + r * std::cos(angle_), middle.y + r * std::sin(angle_)}};
  }
  circling_ = false;

  // A Bullet pickup on its way down, not yet passed.
  const ScreenView::Thing* pickup = nullptr;
  for (const auto& p : view.pickups) {
    if (p.tag != "Bullet" || p.rect.y > ship.y) continue;
    if (!pickup || p.rect.y > pickup->rect.y) pickup = &p;
  }
  if (pickup) return {Centre(pickup->rect).x, std::nullopt};
  if (armed) return {bossAt.x, std::nullopt};
  // Unarmed: beside the boss, on the roomier side, out of the way of its beam.
  const float aside = height * 1.6f * kUnit;
  return {bossAt.x < width / 2 ? bossAt.x + aside : bossAt.x - aside, std::nullopt};
}
