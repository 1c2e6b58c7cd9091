#include "platform/sdl/paint_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Clamps first, so a channel outside 0 to 1 cannot wrap around in the byte; 0.5 gives 127.5, which
// rounds to 128.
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

// hides within what is left of the quad once it has been cut: the pixels it fills whole.
SDL_Rect Within(const SDL_Rect& hides, const SDL_Vertex (&v)[4]) {
  if (hides.w <= 0 || hides.h <= 0) return {};
  float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
  for (const SDL_Vertex& corner : v) {
    left = std::min(left, corner.position.x);
    right = std::max(right, corner.position.x);
    top = std::min(top, corner.position.y);
    bottom = std::max(bottom, corner.position.y);
  }
  const SDL_Rect inside{static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(top)),
                        static_cast<int>(std::floor(right)) - static_cast<int>(std::ceil(left)),
                        static_cast<int>(std::floor(bottom)) - static_cast<int>(std::ceil(top))};
  SDL_Rect both{};
  return SDL_IntersectRect(&hides, &inside, &both) ? both : SDL_Rect{};
}

void AddCutQuad(PaintContext& paint, SDL_Texture* texture, SDL_Vertex (&vertices)[4], SDL_Rect hides) {
  if (CutToShown(paint, vertices, true)) paint.batch.AddQuad(texture, vertices, Within(hides, vertices));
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

// The comparisons are strict: a box that only touches the area's edge does not count as
// overlapping.
bool Overlaps(const Rect& area, float left, float top, float right, float bottom) {
  return right > area.x && left < area.x + area.width && bottom > area.y && top < area.y + area.height;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool AllHidden(const PaintContext& paint, std::span<const SDL_Vertex> vertices) {
  return std::all_of(vertices.begin(), vertices.end(),
                     [&](const SDL_Vertex& v) { return v.position.y <= paint.hiddenAbove; });
}

void AddPictureQuad(PaintContext& paint, const AtlasRegion& region, const Vector2 (&corners)[4],
                    SDL_Color color, SDL_Rect hides) {
  if (!region.acrossX && !region.acrossY) {
    SDL_Vertex vertices[4] = {
        {{corners[0].x, corners[0].y}, color, {region.u0, region.v0}},
        {{corners[1].x, corners[1].y}, color, {region.u1, region.v0}},
        {{corners[2].x, corners[2].y}, color, {region.u1, region.v1}},
        {{corners[3].x, corners[3].y}, color, {region.u0, region.v1}},
    };
    AddCutQuad(paint, region.texture, vertices, hides);
    return;
  }
  // A narrowed stretch is drawn stretched back: up to three pieces along each side, each mapped
  // linearly, which put together cover the quad as the whole picture would. For SDL's own software
  // renderer an upright quad's pieces meet on whole pixels, where it leaves no seam; the shift of a
  // cut lands where the picture is all alike.
  const bool upright = corners[0].y == corners[1].y && corners[0].x == corners[3].x &&
                       corners[2].y == corners[3].y && corners[2].x == corners[1].x;
  // A renderer that samples textures wherever asked joins pieces without a seam anywhere, so they
  // are cut exactly where the whole picture would be.
  const bool snap = upright && !paint.partsLineUp;
  Cut across[4], down[4];
  const int columns = Cuts(region.acrossX, region.u0, region.u1, corners[0].x, corners[1].x, snap, across);
  const int rows = Cuts(region.acrossY, region.v0, region.v1, corners[0].y, corners[3].y, snap, down);
  const auto point = [&](const Cut& x, const Cut& y) {
    // Exactly the pixels cut at, when upright, so that neighbouring pieces share their edges.
    return upright ? SDL_FPoint{x.pixel, y.pixel} : Bilinear(corners, x.at, y.at);
  };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const Cut &left = across[c], &right = across[c + 1], &top = down[r], &bottom = down[r + 1];
      SDL_Vertex vertices[4] = {
          {point(left, top), color, {left.texture, top.texture}},
          {point(right, top), color, {right.texture, top.texture}},
          {point(right, bottom), color, {right.texture, bottom.texture}},
          {point(left, bottom), color, {left.texture, bottom.texture}},
      };
      AddCutQuad(paint, region.texture, vertices, hides);
    }
  }
}

void AddPicture(PaintContext& paint, const AtlasRegion& region, const PictureShape* shape,
                const Vector2 (&corners)[4], SDL_Color color, SDL_Rect hides) {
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
    AddPictureQuad(paint, region, corners, color, hides);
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
    AddPictureQuad(paint, piece, pieceCorners, color, hides);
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
