#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <optional>
#include <vector>

// The part of a picture that needs no texture: an upright rectangle, opaque, one colour along each
// of its rows, shading evenly down each of a few strips. A software renderer fills flat colour for
// about half of what sampling a texture and blending it costs.
struct FlatCore {
  // A band of the core, shading evenly from the colour at its top edge to the one at its bottom.
  struct Strip {
    float top, bottom;                           // 0 at the picture's top to 1 at its bottom
    std::array<float, 3> topColor, bottomColor;  // red, green, blue, 0 to 255
  };
  float left = 0, right = 0;  // 0 to 1 across the picture
  std::vector<Strip> strips;  // top to bottom, each starting where the one before ends
};

// Found in the picture's pixels (ARGB8888, straight alpha); none when too little of it is flat to
// pay for the extra quads. Its edges keep a texel inside the flat texels, so that filtering at them
// never reads a texel from outside.
std::optional<FlatCore> FindFlatCore(const SDL_Surface& picture);
