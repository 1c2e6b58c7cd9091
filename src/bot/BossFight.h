#pragma once

#include <optional>
#include <vector>

#include "bot/ScreenView.h"

// How the bot meets a boss, as a player would: it catches the Bullet pickups, holds the ship under
// the boss while its bullets fly, keeps out of the laser's column (and out of where the next beam
// will come), and leads homing fire stones about, faster than they can follow.
class BossFight {
 public:
  struct Move {
    float wantedX = 0;             // where the fight wants the ship, for the sideways plan
    std::optional<Vector2> point;  // set while leading stones about: where the ship goes this frame
  };

  // What to do this frame while a boss is on the screen; `hazards` as the bot has followed them.
  Move Next(const ScreenView& view, const std::vector<ScreenView::Hazard>& hazards, Vector2 ship, float width,
            float height);

  // Where the next beam will come, and how soon, when it has been seen before or its muzzle glows.
  std::optional<ScreenView::Hazard> ComingBeam(const ScreenView& view, float height) const;

  // Where the ship may go, in pixels of the screen, and how fast the world falls through it.
  struct Field {
    float top = 0;  // the ship stays below this
    float width = 0, height = 0;
    float fallPerFrame = 0;
  };
  // Where the ship goes this frame to keep away from homing fire stones, when one is near: of a few
  // straight ways at full pace, the one that keeps farthest from every stone for the next second as
  // they turn after the ship, and from what falls; among those that keep far enough, the one that
  // ends nearest `wanted`.
  static std::optional<Vector2> AwayFromStones(const std::vector<ScreenView::Hazard>& hazards, Vector2 ship,
                                               Vector2 wanted, const Field& field);

  // Forgets the fight, for a new ship or a new boss.
  void Reset();

 private:
  int framesSinceBeam_ = -1;  // since the last beam went, -1 before the first
  int chargeSeen_ = 0;        // frames the muzzle has been seen glowing
  bool beamOn_ = false;
};
