#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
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

namespace {

constexpr int kSide = 200;  // of the target and of the picture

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

  struct Frame {
    std::vector<Uint32> pixels;
    FrameStats stats;
  };
  // The picture at its own size on whole pixels, where the software renderer copies the same texels
  // that a sampling renderer would read, over a backdrop and under an opaque band `band` pixels tall,
  // which the picture and the backdrop are cut off at when `cut`.
  Frame Draw(const FlatCore* core, float band, bool cut) {
    GeometryBatch batch;
    PaintContext paint{batch, *atlas_, *pictures_, *text_, *rawImages_, {}};
    paint.partsLineUp = true;
    if (cut) paint.hiddenAbove = band;
    SetBackdropGradient(paint, 0, 0, kSide, kSide, {20, 30, 70, 255}, {3, 4, 12, 255});
    const Vector2 corners[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
    AddPicture(paint, region_, core, corners, {255, 220, 160, 255});
    paint.hiddenAbove = -INFINITY;
    if (band > 0) AddFlatRect(paint, 0, 0, kSide, band, {9, 12, 40, 255});
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Frame frame;
    frame.stats = batch.Submit(renderer_);
    frame.pixels.resize(static_cast<size_t>(kSide) * kSide);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(), kSide * 4);
    return frame;
  }
  static int LargestDifference(const Frame& a, const Frame& b, std::string& where) {
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        const int d = std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                               static_cast<int>((b.pixels[i] >> shift) & 0xFF));
        if (d > largest) {
          largest = d;
          where = std::to_string(i % kSide) + "," + std::to_string(i / kSide);
        }
      }
    }
    return largest;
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
    const Frame parts = Draw(c.core ? &*core : nullptr, c.band, c.cut);
    const Frame reference = Draw(nullptr, c.band, false);
    std::string where;
    EXPECT_LE(LargestDifference(parts, reference, where), 2) << "at " << where;
    EXPECT_LT(parts.stats.blendedPixels, reference.stats.blendedPixels - 5000);
  }
}

}  // namespace
