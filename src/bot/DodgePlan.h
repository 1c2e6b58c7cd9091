#pragma once

#include <string_view>
#include <vector>

#include "bot/ScreenView.h"

// Where to move the ship sideways next so that nothing deadly falling towards it touches it, as a
// player reads the screen: everything keeps falling as it does now, parts that slide may slide
// either way, and the finger slides at most so far a frame.
// Whether a deadly thing of this kind falls with the world: shocks stay where they strike, a volley's
// sign slides down faster, and a boss's beam and stones and the homing mines go their own way.
bool FallsWithTheWorld(std::string_view kind);

struct DodgePlan {
  float shipRadius = 0;                 // pixels, room to spare included
  float fingerPerFrame = 0;             // the farthest the finger slides in a frame, pixels
  float fallPerFrame = 0;               // how fast the world falls past the ship, pixels a frame
  float slidePerFrame = 0;              // how fast a sliding part may come sideways, pixels a frame
  float driftPerFrame = 0;              // how fast a boss, and the beam under it, may come sideways
  float homingPerFrame = 0;             // how fast a homing fire stone closes in, pixels a frame
  float minePerFrame = 0;               // how fast a homing mine comes at the ship, on top of its fall
  float shakeReach = 0;                 // how far a shake may move the ship as a shock strikes, pixels
  float bandMiddle = 0, bandReach = 0;  // where a band's parts turn back: this far from its middle
  float left = 0, right = 0;            // where the ship may go

  // The place to head for now: on a way that stays clear for as long as can be seen, ending as near
  // `wanted` as that allows.
  // `clear` tells whether that way stays clear all the way ahead, or only the longest; `lasts`, for
  // how many frames it does.
  float Next(const std::vector<ScreenView::Hazard>& hazards, Vector2 ship, float wanted,
             bool* clear = nullptr, int* lasts = nullptr) const;
};
