#include "platform/sdl/paint_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Uint8 Between(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

// An upright quad (corners clockwise from a corner on its upper or lower edge) loses what lies above
// the hidden band's edge; its texture is cut at the same place, so what is left looks the same. A
// turned quad is drawn whole unless it is hidden whole. False when nothing is left to draw.
bool CutToShown(const PaintContext& paint, SDL_Vertex (&v)[4], bool textured) {
  if (AllHidden(paint, v)) return false;
  if (textured && !paint.partsLineUp) return true;
  const float line = paint.hiddenAbove;
  const bool upright = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                       v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
  if (!upright) return true;
  // Each corner of the edge that reaches above the line slides along its side to the line.
  const bool firstEdgeUpper = v[0].position.y < v[3].position.y;
  const int upper[2] = {firstEdgeUpper ? 0 : 3, firstEdgeUpper ? 1 : 2};
  const int lower[2] = {firstEdgeUpper ? 3 : 0, firstEdgeUpper ? 2 : 1};
  const float from = v[upper[0]].position.y, to = v[lower[0]].position.y;
  if (from >= line) return true;
  const float t = (line - from) / (to - from);
  for (int k = 0; k < 2; ++k) {
    SDL_Vertex& moved = v[upper[k]];
    const SDL_Vertex& other = v[lower[k]];
    moved.position.y = line;
    moved.tex_coord.x += (other.tex_coord.x - moved.tex_coord.x) * t;
    moved.tex_coord.y += (other.tex_coord.y - moved.tex_coord.y) * t;
    moved.color = {Between(moved.color.r, other.color.r, t), Between(moved.color.g, other.color.g, t),
                   Between(moved.color.b, other.color.b, t), Between(moved.color.a, other.color.a, t)};
  }
  return true;
}

}  // namespace

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool Overlaps(const Rect& area, float left, float top, float right, float bottom) {
  return right > area.x && left < area.x + area.width && bottom > area.y && top < area.y + area.height;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool AllHidden(const PaintContext& paint, std::span<const SDL_Vertex> vertices) {
  return std::all_of(vertices.begin(), vertices.end(),
                     [&](const SDL_Vertex& v) { return v.position.y <= paint.hiddenAbove; });
}

void AddPictureQuad(PaintContext& paint, const AtlasRegion& region, const Vector2 (&corners)[4],
                    SDL_Color color) {
  SDL_Vertex vertices[4] = {
      {{corners[0].x, corners[0].y}, color, {region.u0, region.v0}},
      {{corners[1].x, corners[1].y}, color, {region.u1, region.v0}},
      {{corners[2].x, corners[2].y}, color, {region.u1, region.v1}},
      {{corners[3].x, corners[3].y}, color, {region.u0, region.v1}},
  };
  if (CutToShown(paint, vertices, true)) paint.batch.AddQuad(region.texture, vertices);
}

void AddPicture(PaintContext& paint, const AtlasRegion& region, const PictureShape* shape,
                const Vector2 (&corners)[4], SDL_Color color) {
  // Along the picture's width and down its height, from its upper left corner.
  const Vector2 origin = corners[0], across = corners[1] - corners[0], down = corners[3] - corners[0];
  const auto at = [&](float s, float t) { return origin + across * s + down * t; };
  const float pixels = std::abs(across.x * down.y - across.y * down.x);
  const FlatCore* core = shape && shape->core && color.a == 255 ? &*shape->core : nullptr;
  const VisibleHull* hull = shape && shape->hull ? &*shape->hull : nullptr;
  // Below this many pixels saved, the extra triangles cost more than they save.
  constexpr float kWorthPixels = 1500;
  if (core && pixels * (core->right - core->left) * (core->strips.back().bottom - core->strips.front().top) <
                  kWorthPixels)
    core = nullptr;
  if (hull && pixels * (1 - hull->area) < kWorthPixels) hull = nullptr;
  if (!paint.partsLineUp || (!core && !hull)) {
    AddPictureQuad(paint, region, corners, color);
    return;
  }
  if (!core) {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(hull->corners.size());
    for (const Vector2& c : hull->corners) {
      const Vector2 p = at(c.x, c.y);
      vertices.push_back(
          {{p.x, p.y},
           color,
           {region.u0 + (region.u1 - region.u0) * c.x, region.v0 + (region.v1 - region.v0) * c.y}});
    }
    if (AllHidden(paint, vertices)) return;
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
      for (int k : {0, i, i + 1}) indices.push_back(k);
    }
    paint.batch.AddTriangles(region.texture, vertices, indices, 1);
    return;
  }
  const auto part = [&](float left, float top, float right, float bottom) {
    if (right <= left || bottom <= top) return;
    AtlasRegion piece = region;
    piece.u0 = region.u0 + (region.u1 - region.u0) * left;
    piece.u1 = region.u0 + (region.u1 - region.u0) * right;
    piece.v0 = region.v0 + (region.v1 - region.v0) * top;
    piece.v1 = region.v0 + (region.v1 - region.v0) * bottom;
    const Vector2 pieceCorners[4] = {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
    AddPictureQuad(paint, piece, pieceCorners, color);
  };
  const float top = core->strips.front().top, bottom = core->strips.back().bottom;
  part(0, 0, 1, top);
  part(0, top, core->left, bottom);
  part(core->right, top, 1, bottom);
  part(0, bottom, 1, 1);
  const auto tinted = [&](const std::array<float, 3>& c) {
    const auto channel = [](float texel, Uint8 tint) {
      return static_cast<Uint8>(
          std::lround(std::clamp(texel * static_cast<float>(tint) / 255, 0.0f, 255.0f)));
    };
    return SDL_Color{channel(c[0], color.r), channel(c[1], color.g), channel(c[2], color.b), 255};
  };
  for (const FlatCore::Strip& strip : core->strips) {
    const Vector2 a = at(core->left, strip.top), b = at(core->right, strip.top);
    const Vector2 c = at(core->right, strip.bottom), d = at(core->left, strip.bottom);
    const SDL_Color upper = tinted(strip.topColor), lower = tinted(strip.bottomColor);
    SDL_Vertex vertices[4] = {{{a.x, a.y}, upper, {0, 0}},
                              {{b.x, b.y}, upper, {0, 0}},
                              {{c.x, c.y}, lower, {0, 0}},
                              {{d.x, d.y}, lower, {0, 0}}};
    if (CutToShown(paint, vertices, false)) paint.batch.AddQuad(nullptr, vertices);
  }
}

void AddFlatRect(PaintContext& paint, float left, float top, float right, float bottom, SDL_Color color) {
  if (color.a == 255) {
    SDL_Vertex corners[4] = {{{left, top}, color, {0, 0}},
                             {{right, top}, color, {0, 0}},
                             {{right, bottom}, color, {0, 0}},
                             {{left, bottom}, color, {0, 0}}};
    if (CutToShown(paint, corners, false)) paint.batch.AddQuad(nullptr, corners);
    return;
  }
  const AtlasRegion white = paint.atlas.White(paint.batch.currentTexture());
  if (!white.texture) return;
  const Vector2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  AddPictureQuad(paint, white, corners, color);
}

void SetBackdropGradient(PaintContext& paint, float left, float top, float right, float bottom,
                         SDL_Color topColor, SDL_Color bottomColor) {
  SDL_Vertex corners[4] = {{{left, top}, topColor, {0, 0}},
                           {{right, top}, topColor, {0, 0}},
                           {{right, bottom}, bottomColor, {0, 0}},
                           {{left, bottom}, bottomColor, {0, 0}}};
  if (CutToShown(paint, corners, false)) paint.batch.SetBackdrop(corners);
}
