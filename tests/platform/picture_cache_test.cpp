#include "platform/sdl/picture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/log.h"
#include "platform/os/paths.h"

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

}  // namespace
