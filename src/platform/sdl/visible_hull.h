#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/core/geometry.h"

// The eight-sided outline around what a picture shows (its texels that are not fully transparent,
// with a texel to spare for filtering), in fractions of the picture, clockwise from the upper left.
// A round or pointed picture drawn inside it leaves out the corners a software renderer would
// otherwise sample and blend for nothing.
struct VisibleHull {
  std::vector<Vector2> corners;  // x from 0 to 1 across, y from 0 to 1 down
  float area = 1;                // of the whole picture, 0 to 1
};

// From the picture's pixels (ARGB8888); none when the hull would leave out too little to pay for its
// extra triangles, or the picture shows nothing.
std::optional<VisibleHull> FindVisibleHull(const SDL_Surface& picture);
