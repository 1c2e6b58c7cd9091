/*
 * Turns the interface's images, raw images and labels into textured geometry in window pixels,
 * added through the shared paint context. A painter first drops what cannot show, then converts
 * the world rectangle with ToPixels, finds its texture or glyphs, and adds quads or a pie. In
 * PaintImage the order matters: the box is fitted before a picture of its size is fetched, and the
 * partial fill cuts box and texture region together afterwards. HidesTheArea and HiddenTopBand
 * draw nothing; both rest on OpaqueFlat to tell what an image covers.
 */
#include "platform/sdl/ui_painters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/core/transform.h"

namespace {

// A rectangle in window pixels, y down.
struct PixelRect {
  float left, top, right, bottom;
  float width() const { return right - left; }
  float height() const { return bottom - top; }
};

PixelRect ToPixels(const WorldView& view, const RectTransform& rect) {
  const Rect r = rect.worldRect();
  // World y points up and window y down, so the upper left corner is at y + height in the world.
  // Swapping the two would give boxes of negative height.
  const Vector2 upperLeft = view.ToPixel({r.x, r.y + r.height});
  const Vector2 lowerRight = view.ToPixel({r.x + r.width, r.y});
  return {upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y};
}

// The largest box of the picture's proportions that fits, centred.
PixelRect Fitted(PixelRect box, Vector2 natural) {
  const float aspect = natural.x / natural.y;
  // The box is too wide for the picture, so the sides give way: a square picture in a 200 by 100
  // box loses 50 on the left and right and keeps its full height.
  if (box.width() > box.height() * aspect) {
    const float inset = (box.width() - box.height() * aspect) / 2;
    box.left += inset;
    box.right -= inset;
  } else {
    const float inset = (box.height() - box.width() / aspect) / 2;
    box.top += inset;
    box.bottom -= inset;
  }
  return box;
}

void AddBox(PaintContext& paint, const AtlasRegion& region, const PixelRect& box, SDL_Color color,
            const PictureShape* shape = nullptr, SDL_Rect hides = {}) {
  const Vector2 corners[4] = {
      {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  AddPicture(paint, region, shape, corners, color, hides);
}

// A pie of the picture: the share fill of a full turn, clockwise from twelve o'clock.
void AddPie(PaintContext& paint, const AtlasRegion& region, const PixelRect& box, float fill,
            SDL_Color color) {
  const Vector2 center{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  const Vector2 halfBox{box.width() / 2, box.height() / 2};
  const Vector2 uvCenter{(region.u0 + region.u1) / 2, (region.v0 + region.v1) / 2};
  const Vector2 halfUv{(region.u1 - region.u0) / 2, (region.v1 - region.v0) / 2};
  std::vector<SDL_Vertex> vertices;
  const auto add = [&](Vector2 p) {  // p in the square from -1 to 1, y down
    vertices.push_back({{center.x + p.x * halfBox.x, center.y + p.y * halfBox.y},
                        color,
                        {uvCenter.x + p.x * halfUv.x, uvCenter.y + p.y * halfUv.y}});
  };
  // The edge of the square in a direction, so that the pie's corners are the picture's corners.
  const auto edge = [](float turn) {
    const float angle = turn * 2 * std::numbers::pi_v<float>;
    const Vector2 d{std::sin(angle), -std::cos(angle)};
    // Dividing by the larger component pushes the point on the circle out to the square: an eighth
    // of a turn gives about (0.71, -0.71), which becomes the corner (1, -1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  add({0, 0});
  add(edge(0));
  // The square's corners lie at 0.125, 0.375, 0.625 and 0.875 of a turn. A fill of 0.5 passes two
  // of them, giving five vertices with the centre, the top and the end. The strict comparison
  // keeps a fill that ends on a corner from adding it twice.
  for (float corner = 0.125f; corner < fill; corner += 0.25f) add(edge(corner));
  add(edge(fill));
  if (AllHidden(paint, vertices)) return;
  std::vector<int> indices;
  // A fan around vertex 0 has two triangles fewer than it has vertices.
  const int triangles = static_cast<int>(vertices.size()) - 2;
  for (int i = 1; i <= triangles; ++i) {
    for (int k : {0, i, i + 1}) indices.push_back(k);
  }
  // The last argument counts triangles in pairs, rounded up: three triangles count as 2.
  paint.batch.AddTriangles(region.texture, vertices, indices, (triangles + 1) / 2);
}

}  // namespace

void PaintImage(PaintContext& paint, const Image& image, const RectTransform& rect) {
  if (image.color.a <= 0) return;
  const bool filled = image.fillMethod != FillMethod::None;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (filled && fill <= 0) return;
  PixelRect box = ToPixels(paint.view, rect);
  if (image.sprite && image.preserveAspect) {
    // When the natural size is not known, the box stays unfitted and the picture stretches to fill
    // it.
    if (const Vector2* natural = paint.pictures.NaturalSize(image.sprite.name)) box = Fitted(box, *natural);
  }
  if (box.width() < 0.5f || box.height() < 0.5f) return;
  if (!Overlaps(paint.view.areaPixels, box.left, box.top, box.right, box.bottom)) return;
  // An image without a picture is a plain tinted rectangle (a backdrop, a bar).
  AtlasRegion region = paint.atlas.White(paint.batch.currentTexture());
  const PictureShape* shape = nullptr;
  if (image.sprite) {
    const AtlasRegion* picture =
        paint.pictures.Get(image.sprite.name, box.width(), box.height(), &image, !filled);
    if (!picture) return;
    // A copy, because a partial fill below moves the region's edges and must not alter the stored
    // one.
    region = *picture;
    // A partly filled picture goes without its shape, since its box and region no longer span the
    // whole picture.
    if (!filled || fill >= 1) shape = paint.pictures.ShapeOf(picture);
  }
  if (!region.texture) return;
  const SDL_Color color = ToSdlColor(image.color);
  if (filled && fill < 1) {
    switch (image.fillMethod) {
      case FillMethod::Horizontal:
        // Box and texture range shrink by the same share, so the picture is cut off, not squeezed:
        // at 0.25 a box 200 wide keeps its left 50 pixels and the left quarter of the picture.
        box.right = box.left + box.width() * fill;
        region.u1 = region.u0 + (region.u1 - region.u0) * fill;
        break;
      case FillMethod::Vertical:
        // Fills from the bottom up, so the top edge moves: from 100 to 250 at a quarter fill when
        // the bottom is at 300.
        box.top = box.bottom - box.height() * fill;
        region.v0 = region.v1 - (region.v1 - region.v0) * fill;
        break;
      case FillMethod::Radial:
        AddPie(paint, region, box, fill, color);
        return;
      case FillMethod::None:
        break;
    }
  }
  // By now a horizontal or vertical fill has already cut the box, so a plain bar is drawn at its
  // filled length.
  if (!image.sprite) {
    AddFlatRect(paint, box.left, box.top, box.right, box.bottom, color);
    return;
  }
  // Only a whole picture is opaque where its inset says.
  const bool whole = !filled || fill >= 1;
  AddBox(paint, region, box, color, shape,
         whole ? HiddenUnder(region, box.left, box.top, box.right, box.bottom, color) : SDL_Rect{});
}

namespace {

// An image drawn as one opaque flat rectangle, in window pixels.
std::optional<PixelRect> OpaqueFlat(const WorldView& view, const Image& image, const RectTransform& rect) {
  // Alpha is tested after conversion to the 8-bit colour that is drawn, so a value just short of 1
  // counts as opaque only if it converts to 255.
  if (image.sprite || ToSdlColor(image.color).a < 255) return std::nullopt;
  if (image.fillMethod != FillMethod::None && image.fillAmount < 1) return std::nullopt;
  return ToPixels(view, rect);
}

}  // namespace

bool HidesTheArea(const WorldView& view, const Image& image, const RectTransform& rect) {
  const std::optional<PixelRect> box = OpaqueFlat(view, image, rect);
  const Rect& area = view.areaPixels;
  return box && box->left <= area.x && box->top <= area.y && box->right >= area.x + area.width &&
         box->bottom >= area.y + area.height;
}

std::optional<float> HiddenTopBand(const WorldView& view, const Image& image, const RectTransform& rect) {
  const std::optional<PixelRect> box = OpaqueFlat(view, image, rect);
  const Rect& area = view.areaPixels;
  // The band must span the full width and start at or above the area's top; a box ending at or
  // above that top covers nothing of it.
  if (!box || box->left > area.x || box->top > area.y || box->right < area.x + area.width ||
      box->bottom <= area.y)
    return std::nullopt;
  // A box reaching past the area's bottom is cut back to it.
  return std::min(box->bottom, area.y + area.height);
}

void PaintRawImage(PaintContext& paint, const RawImage& image, const RectTransform& rect) {
  if (image.color.a <= 0) return;
  const PixelRect box = ToPixels(paint.view, rect);
  if (!Overlaps(paint.view.areaPixels, box.left, box.top, box.right, box.bottom)) return;
  SDL_Texture* texture = paint.rawImages.Get(image.texture);
  if (!texture) return;
  AddBox(paint,
         {texture, 0, 0, 1, 1, image.texture->width, image.texture->height, std::nullopt, std::nullopt}, box,
         ToSdlColor(image.color));
}

void PaintLabel(PaintContext& paint, const Label& label, const RectTransform& rect) {
  if (label.text.empty() || label.color.a <= 0) return;
  // The absolute value keeps the text size positive under a mirrored scale.
  const float unitPixels = std::abs(label.transform().lossyScale().y) * paint.view.pixelsPerUnit;
  if (label.fontSize * unitPixels < 1) return;
  const PixelRect box = ToPixels(paint.view, rect);
  const auto& glyphs =
      paint.text.Layout(label.text, label.bold ? FontFace::Bold : FontFace::SemiBold, label.alignment,
                        label.fontSize, unitPixels, label.wordWrap ? box.right - box.left : 0, &label);
  const float anchorX = label.alignment == TextAlign::Left     ? box.left
                        : label.alignment == TextAlign::Center ? (box.left + box.right) / 2
                                                               : box.right;
  // The glyph offsets count from this point: the aligned edge or centre across, the middle of the
  // box down, rounded to whole pixels.
  const Vector2 anchor{std::round(anchorX), std::round((box.top + box.bottom) / 2)};
  const SDL_Color own = ToSdlColor(label.color);
  // Starts inside out, so the first glyph sets all four edges; with no glyphs, right stays below
  // left and nothing is recorded.
  PixelRect ink{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const PlacedGlyph& g : glyphs) {
    // A glyph with its own colour still fades with the label: 0.5 of its own under a label at 0.5
    // gives 0.25.
    const SDL_Color color = g.color ? ToSdlColor(g.color->WithAlpha(g.color->a * label.color.a)) : own;
    const float left = anchor.x + g.x, top = anchor.y + g.y;
    const Vector2 corners[4] = {
        {left, top}, {left + g.width, top}, {left + g.width, top + g.height}, {left, top + g.height}};
    AddPictureQuad(paint, g.region, corners, color);
    ink = {std::min(ink.left, left), std::min(ink.top, top), std::max(ink.right, left + g.width),
           std::max(ink.bottom, top + g.height)};
  }
  if (ink.right > ink.left) {
    const Rect& area = paint.view.areaPixels;
    // Recorded relative to the game area's corner, not the window's.
    DrawnText::Record(label, {ink.left - area.x, ink.top - area.y, ink.width(), ink.height()});
  }
}
