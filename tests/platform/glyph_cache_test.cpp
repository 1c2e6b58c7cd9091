/*
 * Checks which glyph the cache hands out for a character, using a software renderer on a memory
 * surface so that no window is needed. Glyphs are compared by their measures, not their pixels.
 */
#include "platform/sdl/glyph_cache.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <string>

namespace {

// A character the faces have no picture of stands as a question mark; one they have, as itself.
TEST(GlyphCacheTest, ACharacterTheFaceLacksIsDrawnAsAQuestionMark) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The inner block ends the cache and then the atlas before the renderer they were built on is
    // destroyed and SDL_ttf shuts down.
    TextureAtlas atlas(renderer);
    GlyphCache glyphs(atlas);
    std::string error;
    ASSERT_TRUE(glyphs.Open(std::filesystem::path(SUMFALL_BUILT_ASSETS_DIR) / "fonts", error)) << error;
    // Sums a glyph up as its advance and the size of its picture, or "blank" when it has no
    // region.
    const auto shape = [&](char32_t c) {
      const Glyph& g = glyphs.Get(FontFace::Bold, 40, c);
      return std::to_string(g.advance) + " " +
             (g.region ? std::to_string(g.region->width) + "x" + std::to_string(g.region->height) : "blank");
    };
    const std::string mark = shape(U'?');
    for (const char32_t lacking : {U'\u4E2D', U'\uFFFD', U'\U0001F680'}) {
      EXPECT_EQ(shape(lacking), mark) << static_cast<uint32_t>(lacking);
    }
    EXPECT_NE(shape(U'\u00E9'), mark) << "the faces draw accented letters";
    EXPECT_NE(shape(U'\u00E9'), shape(U'e')) << "with their accent";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  TTF_Quit();
}

}  // namespace
