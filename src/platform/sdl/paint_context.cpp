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
                    SDL_Color color, SDL_Rect hides) {
  const SDL_Vertex vertices[4] = {
      {{corners[0].x, corners[0].y}, color, {region.u0, region.v0}},
      {{corners[1].x, corners[1].y}, color, {region.u1, region.v0}},
      {{corners[2].x, corners[2].y}, color, {region.u1, region.v1}},
      {{corners[3].x, corners[3].y}, color, {region.u0, region.v1}},
  };
  paint.batch.AddQuad(region.texture, vertices, hides);
}

SDL_Rect HiddenUnder(const AtlasRegion& region, float left, float top, float right, float bottom,
                     SDL_Color color) {
  if (color.a != 255 || region.opaqueInset < 0 || region.width <= 0 || region.height <= 0) return {};
  const float insetX =
      static_cast<float>(region.opaqueInset + 1) * (right - left) / static_cast<float>(region.width);
  const float insetY =
      static_cast<float>(region.opaqueInset + 1) * (bottom - top) / static_cast<float>(region.height);
  const int x0 = static_cast<int>(std::ceil(left + insetX)),
            x1 = static_cast<int>(std::floor(right - insetX));
  const int y0 = static_cast<int>(std::ceil(top + insetY)),
            y1 = static_cast<int>(std::floor(bottom - insetY));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void AddFlatRect(PaintContext& paint, float left, float top, float right, float bottom, SDL_Color color) {
  if (color.a == 255) {
    const SDL_Vertex corners[4] = {{{left, top}, color, {0, 0}},
                                   {{right, top}, color, {0, 0}},
                                   {{right, bottom}, color, {0, 0}},
                                   {{left, bottom}, color, {0, 0}}};
    paint.batch.AddQuad(nullptr, corners);
    return;
  }
  const AtlasRegion white = paint.atlas.White(paint.batch.currentTexture());
  if (!white.texture) return;
  const Vector2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  AddPictureQuad(paint, white, corners, color);
}

void SetBackdropGradient(PaintContext& paint, float left, float top, float right, float bottom,
                         SDL_Color topColor, SDL_Color bottomColor) {
  const SDL_Vertex corners[4] = {{{left, top}, topColor, {0, 0}},
                                 {{right, top}, topColor, {0, 0}},
                                 {{right, bottom}, bottomColor, {0, 0}},
                                 {{left, bottom}, bottomColor, {0, 0}}};
  paint.batch.SetBackdrop(corners);
}
