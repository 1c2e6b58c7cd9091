#include "platform/sdl/picture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/paint_context.h"
#include "platform/sdl/raw_image_textures.h"
#include "platform/sdl/text_layout.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL keeps the buffer of its last error (set here by the broken pictures) for the life of the
// process, and this SDL has no call that frees it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so.0\n"; }
#endif

namespace {

namespace fs = std::filesystem;

// Broken art in place of the game's: the cache names the file once and draws nothing, and the
// pictures that are fine still draw.
TEST(PictureCacheTest, AnEmptyMissingFolderOrTruncatedPictureIsOneLineAndDrawsNothing) {
  const fs::path assets = fs::temp_directory_path() / ("sumfall-art-" + std::to_string(getpid()));
  fs::remove_all(assets);
  fs::create_directories(assets / "art" / "folder.svg");
  const std::string good =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" "
      "fill=\"#ff0000\"/></svg>";
  std::ofstream(assets / "art" / "good.svg") << good;
  std::ofstream(assets / "art" / "empty.svg");
  std::ofstream(assets / "art" / "truncated.svg") << good.substr(0, 20);
  std::ofstream(assets / "art" / "cut.svg")
      << good.substr(0, good.find("<rect") + 8);  // its size, then little
  Paths::SetAssetsDir(assets);

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextureAtlas atlas(renderer);
    PictureCache cache(atlas);
    Debug::StartCapture();
    for (const char* name : {"empty", "folder", "truncated", "missing"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(cache.Get(name, 32, 32), nullptr);
      EXPECT_EQ(cache.Get(name, 32, 32), nullptr);
      const auto log = Debug::TakeCaptured();
      ASSERT_EQ(log.size(), 1u) << "once, not every frame";
      EXPECT_NE(log[0].find(name + std::string(".svg")), std::string::npos) << log[0];
    }
    EXPECT_NE(cache.Get("good", 32, 32), nullptr);
    ASSERT_NE(cache.NaturalSize("good"), nullptr);
    EXPECT_EQ(cache.NaturalSize("good")->x, 16) << "as the file states it";
    EXPECT_TRUE(Debug::TakeCaptured().empty());
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  fs::remove_all(assets);
}

// A glow stretched across the screen is drawn from a small raster when its file says so; other
// pictures are rasterised at the size they are drawn.
TEST(PictureCacheTest, ASoftPictureKeepsToItsRasterLimit) {
  const fs::path assets = fs::temp_directory_path() / ("sumfall-soft-" + std::to_string(getpid()));
  fs::remove_all(assets);
  fs::create_directories(assets / "art");
  const auto picture = [](const char* limit) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\"") + limit +
           "><rect width=\"100\" height=\"50\" fill=\"#ff00ff\"/></svg>";
  };
  std::ofstream(assets / "art" / "soft.svg") << picture(" data-raster-limit=\"40\"");
  std::ofstream(assets / "art" / "sharp.svg") << picture("");
  Paths::SetAssetsDir(assets);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextureAtlas atlas(renderer);
    PictureCache cache(atlas);
    const AtlasRegion* soft = cache.Get("soft", 400, 200);
    const AtlasRegion* sharp = cache.Get("sharp", 400, 200);
    ASSERT_NE(soft, nullptr);
    ASSERT_NE(sharp, nullptr);
    EXPECT_LE(soft->width, 40);
    EXPECT_GE(sharp->width, 400);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  fs::remove_all(assets);
}

// A panel whose middle is all alike keeps only a sliver of it, and drawn stretched back it shows
// what the whole picture does: at odd places and sizes, across one side or both, translucent or not.
TEST(PictureCacheTest, APanelKeptNarrowDrawsAsTheWholeOne) {
  const fs::path assets = fs::temp_directory_path() / ("sumfall-narrow-" + std::to_string(getpid()));
  fs::remove_all(assets);
  fs::create_directories(assets / "art");
  // A card with rounded corners, a gradient top to bottom, an edge and a line along its top.
  std::ofstream(assets / "art" / "card.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"500\" viewBox=\"0 0 400 500\" "
         "data-stretch-x=\"44 356\"><defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
         "<stop offset=\"0%\" stop-color=\"#ff8040\"/><stop offset=\"100%\" stop-color=\"#2040ff\"/>"
         "</linearGradient></defs><rect x=\"2\" y=\"2\" width=\"396\" height=\"496\" rx=\"36\" "
         "fill=\"url(#g)\"/>"
         "<rect x=\"2\" y=\"2\" width=\"396\" height=\"496\" rx=\"36\" fill=\"none\" stroke=\"#ffffff\" "
         "stroke-width=\"3\"/><path stroke=\"#000000\" stroke-width=\"2\" d=\"M40 6 L360 6\"/></svg>";
  // A see-through pill, alike across its middle both ways.
  std::ofstream(assets / "art" / "pill.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" data-stretch-x=\"34 166\" "
         "data-stretch-y=\"34 66\"><rect x=\"1\" y=\"1\" width=\"198\" height=\"98\" rx=\"30\" "
         "fill=\"#30c060\" fill-opacity=\"0.6\"/><rect x=\"1\" y=\"1\" width=\"198\" height=\"98\" rx=\"30\" "
         "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2\"/></svg>";
  Paths::SetAssetsDir(assets);
  constexpr int kSize = 640;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextureAtlas atlas(renderer);
    PictureCache pictures(atlas);
    GlyphCache glyphs(atlas);
    TextLayouts text(glyphs, atlas);
    RawImageTextures rawImages(renderer);
    GeometryBatch batch;
    PaintContext paint{batch, atlas, pictures, text, rawImages, {}, 0};
    const auto draw = [&](const AtlasRegion& region, float left, float top, float width, float height) {
      batch.Clear();
      const Vector2 corners[4] = {
          {left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
      AddPictureQuad(paint, region, corners, {255, 255, 255, 255});
      SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
      SDL_RenderClear(renderer);
      batch.Submit(renderer);
      SDL_RenderFlush(renderer);
      const auto* pixels = static_cast<const Uint32*>(target->pixels);
      return std::vector<Uint32>(pixels, pixels + kSize * kSize);
    };
    struct Case {
      const char* name;
      float left, top, width, height;
    };
    for (const Case& c : {Case{"card", 20.4f, 11.7f, 461.6f, 577.3f}, Case{"card", 3, 5, 300, 375},
                          Case{"card", 100.5f, 40.5f, 250.25f, 560.5f},
                          Case{"pill", 7.3f, 50.6f, 601.2f, 300.9f}, Case{"pill", 30, 30, 420, 210}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.left) + ", " + std::to_string(c.top));
      const AtlasRegion* whole = pictures.Get(c.name, c.width, c.height);
      const AtlasRegion* narrow = pictures.Get(c.name, c.width, c.height, nullptr, true);
      ASSERT_NE(whole, nullptr);
      ASSERT_NE(narrow, nullptr);
      pictures.FinishPending();
      EXPECT_LT(narrow->width, whole->width / 2) << "the sliver, not the whole middle";
      const std::vector<Uint32> expected = draw(*whole, c.left, c.top, c.width, c.height);
      const std::vector<Uint32> drawn = draw(*narrow, c.left, c.top, c.width, c.height);
      // Each piece is resampled on its own, which may shade a sharp edge a little otherwise: a pixel
      // is off when it lies outside what the whole picture shows around it, channel by channel.
      int off = 0, worst = 0;
      for (int y = 1; y + 1 < kSize; ++y) {
        for (int x = 1; x + 1 < kSize; ++x) {
          for (int shift = 0; shift < 32; shift += 8) {
            const auto channel = [shift](Uint32 pixel) { return static_cast<int>((pixel >> shift) & 0xff); };
            int low = 255, high = 0;
            for (int dy = -1; dy <= 1; ++dy) {
              for (int dx = -1; dx <= 1; ++dx) {
                const int around = channel(expected[static_cast<size_t>((y + dy) * kSize + x + dx)]);
                low = std::min(low, around);
                high = std::max(high, around);
              }
            }
            const int value = channel(drawn[static_cast<size_t>(y * kSize + x)]);
            const int outside = std::max(low - value, value - high);
            worst = std::max(worst, outside);
            if (outside > 16) {
              ++off;
              break;
            }
          }
        }
      }
      EXPECT_EQ(off, 0) << "pixels off by more than 16 levels from anything near them; the worst by "
                        << worst;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  fs::remove_all(assets);
}

}  // namespace
