#pragma once

#include <optional>
#include <vector>

#include "bot/ScreenView.h"

// How the bot meets a boss, as a player would: it catches the Bullet pickups, holds the ship under
// the boss while its bullets fly, keeps out of the laser's column (and out of where the next beam
// will come), and leads homing fire stones round in a circle, faster than they can follow.
class BossFight {
 public:
  struct Move {
    float wantedX = 0;             // where the fight wants the ship, for the sideways plan
    std::optional<Vector2> point;  // set while circling: where the ship goes this frame, as is
  };

  // What to do this frame while a boss is on the screen; `hazards` as the bot has followed them.
  Move Next(const ScreenView& view, const std::vector<ScreenView::Hazard>& hazards, Vector2 ship, float width,
            float height);

  // Where the next beam will come, and how soon, when it has been seen before or its muzzle glows.
  std::optional<ScreenView::Hazard> ComingBeam(const ScreenView& view, float height) const;

  // Forgets the fight, for a new ship or a new boss.
  void Reset();

 private:
  float angle_ = 0;
  bool circling_ = false;
  int framesSinceBeam_ = -1;  // since the last beam went, -1 before the first
  bool beamOn_ = false;
};
