#pragma once

#include "platform/core/geometry.h"

// The portrait 9:16 area the game draws in, centred in the window's pixels with black bars around.
struct GameArea {
  int x = 0, y = 0;  // upper left corner, pixels from the window's upper left
  int width = 0, height = 0;

  static GameArea FitPortrait(int outputWidth, int outputHeight);

  // A window pixel (y down) as a game point: pixels from the area's lower left, y up, clamped to it.
  Vector2 FromWindowPixel(float px, float py) const;
};
