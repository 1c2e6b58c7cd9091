#include "platform/sdl/world_painters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/trail_curve.h"
#include "platform/core/transform.h"

namespace {

struct RibbonPoint {
  Vector2 position;  // window pixels
  float halfWidth;   // pixels
  SDL_Color color;
  float along;  // 0 to 1: where on the texture's length this point takes its colour
};

Vector2 Normalized(Vector2 v) {
  const float length = v.magnitude();
  return length > 0 ? v / length : Vector2{};
}

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// How a ribbon turns at its points. Mitred joints keep the full width through a square corner (a
// letter path). A smooth curve needs no mitre; instead it narrows where it bends tighter than it is
// wide, or its inner edge would fold over into a fan of slivers (a trail's hairpin).
enum class Joints { Mitred, Smooth };

// A strip of quads along the points, the texture's length along it and its height across.
void AddRibbon(PaintContext& paint, const std::vector<RibbonPoint>& points, const AtlasRegion& region,
               Joints joints) {
  std::vector<RibbonPoint> kept;
  kept.reserve(points.size());
  for (const RibbonPoint& p : points) {
    if (kept.empty() || Distance(kept.back().position, p.position) > 0.25f) kept.push_back(p);
  }
  if (kept.size() < 2) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(kept.size() * 2);
  for (size_t i = 0; i < kept.size(); ++i) {
    const RibbonPoint& p = kept[i];
    const Vector2 before = i > 0 ? Perpendicular(Normalized(p.position - kept[i - 1].position)) : Vector2{};
    const Vector2 after =
        i + 1 < kept.size() ? Perpendicular(Normalized(kept[i + 1].position - p.position)) : before;
    const Vector2 side = i > 0 ? before : after;
    Vector2 miter = Normalized(side + after);
    if (miter == Vector2{}) miter = side;
    Vector2 offset;
    if (joints == Joints::Mitred) {
      // A hairpin would shoot out, so the mitre is capped.
      offset = miter * (p.halfWidth / std::max(Dot(miter, after), 0.35f));
    } else {
      float halfWidth = p.halfWidth;
      if (i > 0 && i + 1 < kept.size()) {
        // The radius of the bend here, from the shorter of its two chords and the angle between them.
        const float chord =
            std::min(Distance(p.position, kept[i - 1].position), Distance(kept[i + 1].position, p.position));
        const float halfTurnSine = std::sqrt(std::max(0.0f, (1 - Dot(side, after)) / 2));
        if (halfTurnSine > 0) halfWidth = std::min(halfWidth, chord / (2 * halfTurnSine));
      }
      offset = miter * halfWidth;
    }
    const float u = region.u0 + (region.u1 - region.u0) * p.along;
    vertices.push_back({{p.position.x + offset.x, p.position.y + offset.y}, p.color, {u, region.v0}});
    vertices.push_back({{p.position.x - offset.x, p.position.y - offset.y}, p.color, {u, region.v1}});
  }
  if (AllHidden(paint, vertices)) return;
  std::vector<int> indices;
  indices.reserve((kept.size() - 1) * 6);
  for (int i = 0; i + 1 < static_cast<int>(kept.size()); ++i) {
    const int a = 2 * i;
    for (int k : {a, a + 1, a + 3, a, a + 3, a + 2}) indices.push_back(k);
  }
  paint.batch.AddTriangles(region.texture, vertices, indices, static_cast<int>(kept.size()) - 1);
}

// The material's picture sized for a ribbon this wide, or flat colour.
std::optional<AtlasRegion> RibbonTexture(PaintContext& paint, const Material& material, float widthPixels) {
  if (!material.texture) return paint.atlas.White(paint.batch.currentTexture());
  // Only the width matters for sharpness: along the ribbon the picture is stretched anyway.
  const AtlasRegion* region = paint.pictures.Get(material.texture.name, 0, widthPixels);
  if (!region) return std::nullopt;
  return *region;
}

}  // namespace

void PaintSprite(PaintContext& paint, const SpriteRenderer& sprite) {
  if (!sprite.sprite || sprite.color.a <= 0) return;
  const Transform& t = sprite.transform();
  const Vector2 size = Scale(sprite.size, t.lossyScale());
  const float ppu = paint.view.pixelsPerUnit;
  const float pixelWidth = std::abs(size.x) * ppu, pixelHeight = std::abs(size.y) * ppu;
  if (pixelWidth < 0.5f || pixelHeight < 0.5f) return;
  const Vector2 center = paint.view.ToPixel(t.position());
  const float reach = std::hypot(pixelWidth, pixelHeight) / 2;
  if (!Overlaps(paint.view.areaPixels, center.x - reach, center.y - reach, center.x + reach,
                center.y + reach))
    return;
  const AtlasRegion* region = paint.pictures.Get(sprite.sprite.name, pixelWidth, pixelHeight, &sprite, true);
  if (!region) return;
  // Rotation is counter-clockwise in the world, whose y axis points the other way from the window's.
  const float radians = t.rotation() * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vector2 half{size.x * ppu / 2, size.y * ppu / 2};
  const auto corner = [&](float x, float y) {
    const Vector2 local{x * half.x, y * half.y};
    return Vector2{center.x + local.x * c - local.y * s, center.y - (local.x * s + local.y * c)};
  };
  const Vector2 corners[4] = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
  AddPicture(paint, *region, paint.pictures.ShapeOf(region), corners, ToSdlColor(sprite.color));
}

void PaintTrail(PaintContext& paint, const TrailRenderer& trail) {
  if (trail.points().size() < 2 || trail.material.color.a <= 0) return;
  const float fullWidth = trail.widthMultiplier * paint.view.pixelsPerUnit;
  const auto texture = RibbonTexture(paint, trail.material, fullWidth);
  if (!texture) return;
  const std::vector<TrailRenderer::Point> curve = TrailCurve(trail.points(), trail.time);
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(curve.size());
  // Newest first: the ribbon leaves the object at full width and thins and fades with age.
  for (size_t k = 0; k < curve.size(); ++k) {
    const TrailRenderer::Point& p = curve[k];
    const float youth =
        trail.time > 0 ? std::clamp(1.0f - static_cast<float>(paint.time - p.born) / trail.time, 0.0f, 1.0f)
                       : 1.0f - static_cast<float>(k) / static_cast<float>(curve.size() - 1);
    Color color = trail.material.color;
    color.a *= std::sqrt(youth);
    ribbon.push_back({paint.view.ToPixel(p.position), fullWidth / 2 * (0.4f + 0.6f * youth),
                      ToSdlColor(color), 1 - youth});
  }
  AddRibbon(paint, ribbon, *texture, Joints::Smooth);
}

void PaintLine(PaintContext& paint, const LineRenderer& line) {
  if (line.positions.size() < 2) return;
  std::vector<Vector2> positions = line.positions;
  if (!line.useWorldSpace) {
    for (Vector2& p : positions) p = line.transform().TransformPoint(p);
  }
  std::vector<float> along(positions.size(), 0);
  for (size_t i = 1; i < positions.size(); ++i)
    along[i] = along[i - 1] + Distance(positions[i - 1], positions[i]);
  const float length = along.back();
  if (length <= 0) return;
  const float ppu = paint.view.pixelsPerUnit;
  const auto texture = RibbonTexture(paint, line.material, std::max(line.startWidth, line.endWidth) * ppu);
  if (!texture) return;
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const float f = along[i] / length;
    const Color tint{line.startColor.r + (line.endColor.r - line.startColor.r) * f,
                     line.startColor.g + (line.endColor.g - line.startColor.g) * f,
                     line.startColor.b + (line.endColor.b - line.startColor.b) * f,
                     line.startColor.a + (line.endColor.a - line.startColor.a) * f};
    const float width = line.startWidth + (line.endWidth - line.startWidth) * f;
    ribbon.push_back({paint.view.ToPixel(positions[i]), width * ppu / 2,
                      ToSdlColor(Multiply(tint, line.material.color)), f});
  }
  AddRibbon(paint, ribbon, *texture, Joints::Mitred);
}
