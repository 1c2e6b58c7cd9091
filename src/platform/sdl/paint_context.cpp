#include "platform/sdl/paint_context.h"

#include <algorithm>
#include <cmath>

namespace {

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The point at shares x and y of the way across and down a quad, bilinear between its corners.
SDL_FPoint Bilinear(const Vector2 (&corners)[4], float x, float y) {
  const Vector2 top{corners[0].x + (corners[1].x - corners[0].x) * x,
                    corners[0].y + (corners[1].y - corners[0].y) * x};
  const Vector2 bottom{corners[3].x + (corners[2].x - corners[3].x) * x,
                       corners[3].y + (corners[2].y - corners[3].y) * x};
  return {top.x + (bottom.x - top.x) * y, top.y + (bottom.y - top.y) * y};
}

// Where a picture with a narrowed stretch is cut along one side.
struct Cut {
  float at, pixel;  // as a share of the side, and in pixels (an upright quad's own coordinate)
  float texture;
};

// The cuts along a side from pixel p0 to p1 whose texture runs from t0 to t1; how many (2 or 4).
int Cuts(const std::optional<NarrowedStretch>& stretch, float t0, float t1, float p0, float p1, bool snap,
         Cut (&out)[4]) {
  out[0] = {0, p0, t0};
  if (!stretch) {
    out[1] = {1, p1, t1};
    return 2;
  }
  const float length = p1 - p0;
  if (snap) {
    // Whole pixels throughout: the edges where the software renderer puts the whole rectangle
    // (its place and its size each rounded down), the cuts the nearest pixel to where they fall.
    out[0].pixel = std::floor(p0);
    out[3] = {1, out[0].pixel + std::floor(length), t1};
  } else {
    out[3] = {1, p1, t1};
  }
  const auto cut = [&](float share, float region) {
    const float pixel = snap ? std::round(p0 + length * share) : p0 + length * share;
    return Cut{share, pixel, t0 + (t1 - t0) * region};
  };
  out[1] = cut(stretch->from, stretch->regionFrom);
  out[2] = cut(stretch->to, stretch->regionTo);
  return 4;
}

}  // namespace

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool Overlaps(const Rect& area, float left, float top, float right, float bottom) {
  return right > area.x && left < area.x + area.width && bottom > area.y && top < area.y + area.height;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void AddPictureQuad(PaintContext& paint, const AtlasRegion& region, const Vector2 (&corners)[4],
                    SDL_Color color, SDL_Rect hides) {
  if (!region.acrossX && !region.acrossY) {
    const SDL_Vertex vertices[4] = {
        {{corners[0].x, corners[0].y}, color, {region.u0, region.v0}},
        {{corners[1].x, corners[1].y}, color, {region.u1, region.v0}},
        {{corners[2].x, corners[2].y}, color, {region.u1, region.v1}},
        {{corners[3].x, corners[3].y}, color, {region.u0, region.v1}},
    };
    paint.batch.AddQuad(region.texture, vertices, hides);
    return;
  }
  // A narrowed stretch is drawn stretched back: up to three pieces along each side, each mapped
  // linearly, which put together cover the quad as the whole picture would. On an upright quad the
  // pieces meet on whole pixels, where no renderer leaves a seam; the shift of a cut lands where
  // the picture is all alike.
  const bool upright = corners[0].y == corners[1].y && corners[0].x == corners[3].x &&
                       corners[2].y == corners[3].y && corners[2].x == corners[1].x;
  Cut across[4], down[4];
  const int columns = Cuts(region.acrossX, region.u0, region.u1, corners[0].x, corners[1].x, upright, across);
  const int rows = Cuts(region.acrossY, region.v0, region.v1, corners[0].y, corners[3].y, upright, down);
  const auto point = [&](const Cut& x, const Cut& y) {
    // Exactly the pixels cut at, when upright, so that neighbouring pieces share their edges.
    return upright ? SDL_FPoint{x.pixel, y.pixel} : Bilinear(corners, x.at, y.at);
  };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const Cut &left = across[c], &right = across[c + 1], &top = down[r], &bottom = down[r + 1];
      const SDL_Vertex vertices[4] = {
          {point(left, top), color, {left.texture, top.texture}},
          {point(right, top), color, {right.texture, top.texture}},
          {point(right, bottom), color, {right.texture, bottom.texture}},
          {point(left, bottom), color, {left.texture, bottom.texture}},
      };
      // Each piece hides what the whole would within it.
      SDL_Rect piece{}, hidden{};
      if (upright) {
        piece = {static_cast<int>(std::ceil(left.pixel)), static_cast<int>(std::ceil(top.pixel)), 0, 0};
        piece.w = static_cast<int>(std::floor(right.pixel)) - piece.x;
        piece.h = static_cast<int>(std::floor(bottom.pixel)) - piece.y;
        if (!SDL_IntersectRect(&piece, &hides, &hidden)) hidden = {};
      }
      paint.batch.AddQuad(region.texture, vertices, hidden);
    }
  }
}

SDL_Rect HiddenUnder(const AtlasRegion& region, float left, float top, float right, float bottom,
                     SDL_Color color) {
  if (color.a != 255 || region.opaqueInset < 0 || region.width <= 0 || region.height <= 0) return {};
  // A narrowed stretch keeps the picture's own texels at both ends of its side, where its edges are:
  // the picture is as many texels across as those ends would make of the whole.
  const auto texels = [](int length, const std::optional<NarrowedStretch>& stretch) {
    const auto whole = static_cast<float>(length);
    return stretch && stretch->from > 0 ? whole * stretch->regionFrom / stretch->from : whole;
  };
  const float insetX =
      static_cast<float>(region.opaqueInset + 1) * (right - left) / texels(region.width, region.acrossX);
  const float insetY =
      static_cast<float>(region.opaqueInset + 1) * (bottom - top) / texels(region.height, region.acrossY);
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
