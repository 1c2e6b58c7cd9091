#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/flat_core.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/paint_context.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/raw_image_textures.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/texture_atlas.h"
#include "platform/sdl/visible_hull.h"
#include "support/read_back_frame.h"

namespace {

constexpr int kSide = 200;  // of the target and of the picture
constexpr SDL_Color kTint{255, 220, 160, 255};

// A button-like picture: a translucent rim, a thin light stroke inside it, then a face shading from
// top to bottom with a gloss across its upper part, and a dark dot off the middle.
SDL_Surface* Button() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixels = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int edge = std::min({x, y, kSide - 1 - x, kSide - 1 - y});
      Uint32 a = 255, r = 40 + y / 2, g = 90 + y / 4, b = 200 - y / 3;
      if (edge < 6) a = static_cast<Uint32>(edge * 40);
      if (edge == 7 || edge == 8) r = g = b = 230;
      if (y > 20 && y < 50 && edge > 8) r = std::min<Uint32>(255, r + static_cast<Uint32>((50 - y) * 2));
      if (std::abs(x - 60) < 5 && std::abs(y - 150) < 5) r = g = b = 10;
      pixels[y * kSide + x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return s;
}

// A ball shading from its middle out, its edge soft, on transparent corners.
SDL_Surface* Ball() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixels = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float r = std::hypot(static_cast<float>(x) + 0.5f - 100, static_cast<float>(y) + 0.5f - 100);
      const auto a = static_cast<Uint32>(std::clamp((95 - r) * 40, 0.0f, 255.0f));
      const auto shade = static_cast<Uint32>(std::clamp(250 - r * 2, 0.0f, 255.0f));
      pixels[y * kSide + x] = a << 24 | shade << 16 | 120 << 8 | (255 - shade);
    }
  }
  return s;
}

class PicturePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    atlas_.emplace(renderer_);
    pictures_.emplace(*atlas_);
    glyphs_.emplace(*atlas_);
    text_.emplace(*glyphs_, *atlas_);
    rawImages_.emplace(renderer_);
    picture_ = Button();
    region_ = *atlas_->Add(picture_, {0, 0, kSide, kSide});
  }
  void TearDown() override {
    SDL_FreeSurface(picture_);
    rawImages_.reset();
    text_.reset();
    glyphs_.reset();
    pictures_.reset();
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }

  using Frame = ReadBackFrame;
  // The picture at its own size on whole pixels, where the software renderer copies the same texels
  // that a sampling renderer would read, over a backdrop and under an opaque band `band` pixels tall,
  // which the picture and the backdrop are cut off at when `cut`.
  Frame Draw(const PictureShape* shape, float band, bool cut) {
    return Draw(band, cut, [&](PaintContext& paint) {
      const Vector2 corners[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
      AddPicture(paint, region_, shape, corners, kTint);
    });
  }
  Frame Draw(float band, bool cut, const std::function<void(PaintContext&)>& picture) {
    GeometryBatch batch;
    PaintContext paint{batch, *atlas_, *pictures_, *text_, *rawImages_, {}};
    paint.partsLineUp = true;
    if (cut) paint.hiddenAbove = band;
    SetBackdropGradient(paint, 0, 0, kSide, kSide, {20, 30, 70, 255}, {3, 4, 12, 255});
    picture(paint);
    paint.hiddenAbove = -INFINITY;
    if (band > 0) AddFlatRect(paint, 0, 0, kSide, band, {9, 12, 40, 255});
    return SubmitOverBlack(renderer_, batch, kSide, kSide);
  }
  std::optional<AtlasRegion> atlasAdd(SDL_Surface* picture) {
    return atlas_->Add(picture, {0, 0, kSide, kSide});
  }

  SDL_Surface* picture_ = nullptr;
  AtlasRegion region_;

 private:
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<TextureAtlas> atlas_;
  std::optional<PictureCache> pictures_;
  std::optional<GlyphCache> glyphs_;
  std::optional<TextLayouts> text_;
  std::optional<RawImageTextures> rawImages_;
};

// The flat core lies on the face inside the rim and the stroke's sides, clear of the dot.
TEST_F(PicturePartsTest, TheFlatCoreIsTheOpaqueEvenFaceInsideTheRim) {
  const std::optional<FlatCore> core = FindFlatCore(*picture_);
  ASSERT_TRUE(core.has_value());
  EXPECT_GT(core->left * kSide, 8) << "inside the stroke";
  EXPECT_LT(core->right * kSide, kSide - 8);
  ASSERT_FALSE(core->strips.empty());
  const float top = core->strips.front().top * kSide, bottom = core->strips.back().bottom * kSide;
  EXPECT_GE(top, 7) << "the stroke's upper side is even, the rim is not opaque";
  EXPECT_LE(bottom, kSide - 7);
  EXPECT_FALSE(core->left * kSide < 65 && core->right * kSide > 55 && top < 155 && bottom > 145)
      << "clear of the dot";
  EXPECT_GT((core->right - core->left) * (core->strips.back().bottom - core->strips.front().top), 0.25f);
  EXPECT_LE(core->strips.size(), 6u) << "the gloss needs a few strips, the even face one";
  for (size_t i = 1; i < core->strips.size(); ++i) EXPECT_EQ(core->strips[i].top, core->strips[i - 1].bottom);
}

// A translucent picture has no flat core: nothing of it may be drawn without blending.
TEST_F(PicturePartsTest, APictureThatLetsTheSkyThroughHasNoFlatCore) {
  SDL_Surface* glass = Button();
  auto* pixels = static_cast<Uint32*>(glass->pixels);
  for (int i = 0; i < kSide * kSide; ++i)
    pixels[i] = (pixels[i] & 0x00FFFFFF) | std::min(pixels[i] >> 24, 250u) << 24;
  EXPECT_FALSE(FindFlatCore(*glass).has_value());
  SDL_FreeSurface(glass);
}

// Drawn with its flat core filled as flat colour, or cut at the edge of a band over it, the picture
// looks as it does drawn whole, and fewer pixels are blended.
TEST_F(PicturePartsTest, APictureDrawnInPartsLooksAsItDoesWhole) {
  const std::optional<FlatCore> core = FindFlatCore(*picture_);
  ASSERT_TRUE(core.has_value());
  const Frame whole = Draw(nullptr, 0, false);
  struct Case {
    const char* name;
    bool core;
    float band;
    bool cut;
  };
  for (const Case c : {Case{"core", true, 0, false}, Case{"cut", false, 70, true},
                       Case{"core, cut", true, 70, true}, Case{"core, under a band", true, 70, false}}) {
    SCOPED_TRACE(c.name);
    const PictureShape shape{core, std::nullopt};
    const Frame parts = Draw(c.core ? &shape : nullptr, c.band, c.cut);
    const Frame reference = Draw(nullptr, c.band, false);
    const FrameDifference difference = LargestDifference(parts, reference);
    EXPECT_LE(difference.largest, 2) << "at " << difference.where;
    EXPECT_LT(parts.stats.blendedPixels, reference.stats.blendedPixels - 5000);
  }
}

// A ball is drawn inside its visible hull, which holds every texel that shows: its empty corners are
// not blended.
TEST_F(PicturePartsTest, ARoundPictureIsDrawnInsideAHullThatHoldsAllItShows) {
  SDL_FreeSurface(picture_);
  picture_ = Ball();
  region_ = *atlasAdd(picture_);
  const std::optional<VisibleHull> hull = FindVisibleHull(*picture_);
  ASSERT_TRUE(hull.has_value());
  EXPECT_LT(hull->area, 0.9f);
  EXPECT_GT(hull->area, 0.6f) << "an octagon about the ball";
  const auto inside = [&](Vector2 p) {  // the corners go clockwise on the screen
    for (size_t i = 0; i < hull->corners.size(); ++i) {
      const Vector2 a = hull->corners[i], b = hull->corners[(i + 1) % hull->corners.size()];
      if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
  };
  const auto* pixels = static_cast<const Uint32*>(picture_->pixels);
  int outside = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (pixels[y * kSide + x] >> 24 == 0) continue;
      for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        if (!inside({(static_cast<float>(x) + corner.x) / kSide, (static_cast<float>(y) + corner.y) / kSide}))
          ++outside;
      }
    }
  }
  EXPECT_EQ(outside, 0) << "every texel that shows lies inside";
  // The software renderer fills triangles other than an upright quad's with a sampling of its own,
  // which moves with the triangles: how the hull's picture compares is for a sampling renderer to
  // show, in a window. Here: what is left out and what is not.
  const Frame whole = Draw(nullptr, 0, false);
  const PictureShape shape{std::nullopt, hull};
  const Frame parts = Draw(&shape, 0, false);
  EXPECT_NEAR(parts.stats.blendedPixels, whole.stats.blendedPixels * hull->area, 1);
  for (const Vector2 corner :
       {Vector2{2, 2}, Vector2{kSide - 3, 2}, Vector2{2, kSide - 3}, Vector2{kSide - 3, kSide - 3}}) {
    const size_t i = static_cast<size_t>(corner.y) * kSide + static_cast<size_t>(corner.x);
    EXPECT_EQ(parts.pixels[i], whole.pixels[i]) << "the backdrop alone in the corners";
  }
}

}  // namespace
