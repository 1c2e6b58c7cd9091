#include "platform/sdl/paint_context.h"

#include <algorithm>
#include <cmath>

namespace {

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool Overlaps(const Rect& area, float left, float top, float right, float bottom) {
  return right > area.x && left < area.x + area.width && bottom > area.y && top < area.y + area.height;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void AddPictureQuad(PaintContext& paint, const AtlasRegion& region, const Vector2 (&corners)[4],
                    SDL_Color color) {
  const SDL_Vertex vertices[4] = {
      {{corners[0].x, corners[0].y}, color, {region.u0, region.v0}},
      {{corners[1].x, corners[1].y}, color, {region.u1, region.v0}},
      {{corners[2].x, corners[2].y}, color, {region.u1, region.v1}},
      {{corners[3].x, corners[3].y}, color, {region.u0, region.v1}},
  };
  paint.batch.AddQuad(region.texture, vertices);
}

void AddFlatRect(PaintContext& paint, float left, float top, float right, float bottom, SDL_Color color) {
  const AtlasRegion white = paint.atlas.White(paint.batch.currentTexture());
  if (!white.texture) return;
  const Vector2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  AddPictureQuad(paint, white, corners, color);
}

void AddVerticalGradient(PaintContext& paint, float left, float top, float right, float bottom,
                         SDL_Color topColor, SDL_Color bottomColor) {
  // In bands of one colour, one per step the colours differ by: on screen the same as shading
  // between the corners, and the software renderer copies a one-coloured rectangle fast where it
  // would shade a gradient pixel by pixel.
  const auto gap = [](Uint8 a, Uint8 b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
  const int steps = std::max({gap(topColor.r, bottomColor.r), gap(topColor.g, bottomColor.g),
                              gap(topColor.b, bottomColor.b), gap(topColor.a, bottomColor.a)});
  const int bands = std::clamp(steps + 1, 1, 256);
  const auto mix = [](Uint8 a, Uint8 b, float f) {
    return static_cast<Uint8>(
        std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * f));
  };
  for (int i = 0; i < bands; ++i) {
    const float f = bands == 1 ? 0 : static_cast<float>(i) / static_cast<float>(bands - 1);
    const SDL_Color color{mix(topColor.r, bottomColor.r, f), mix(topColor.g, bottomColor.g, f),
                          mix(topColor.b, bottomColor.b, f), mix(topColor.a, bottomColor.a, f)};
    // Whole-pixel edges: bands that meet between pixels can leave a seam where neither is drawn.
    const auto edge = [&](int band) {
      return std::round(top + (bottom - top) * static_cast<float>(band) / static_cast<float>(bands));
    };
    AddFlatRect(paint, left, edge(i), right, edge(i + 1), color);
  }
}
