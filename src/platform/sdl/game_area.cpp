/*
 * Fits the largest 9:16 rectangle into the window, centred, and maps window pixels to points
 * inside it.
 */
#include "platform/sdl/game_area.h"

#include <algorithm>
#include <cmath>

GameArea GameArea::FitPortrait(int outputWidth, int outputHeight) {
  GameArea area;
  // Cross-multiplied to compare the ratios in whole numbers. For 1920 x 1080, 30720 > 9720, so the
  // height decides: the width is 607.5 rounded to 608, and x is 656.
  if (static_cast<long>(outputWidth) * 16 > static_cast<long>(outputHeight) * 9) {
    area.height = outputHeight;
    area.width = static_cast<int>(std::lround(outputHeight * 9.0 / 16.0));
  } else {
    area.width = outputWidth;
    area.height = static_cast<int>(std::lround(outputWidth * 16.0 / 9.0));
  }
  // A window without any size still gets an area of one pixel.
  area.width = std::max(area.width, 1);
  area.height = std::max(area.height, 1);
  area.x = (outputWidth - area.width) / 2;
  area.y = (outputHeight - area.height) / 2;
  return area;
}

Vector2 GameArea::FromWindowPixel(float px, float py) const {
  const float gx = px - static_cast<float>(x);
  const float gy = static_cast<float>(y + height) - py;
  return {std::clamp(gx, 0.0f, static_cast<float>(width)), std::clamp(gy, 0.0f, static_cast<float>(height))};
}
