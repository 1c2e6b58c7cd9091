#include "platform/sdl/texture_atlas.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A screen whose pictures spill over one page, drawn frame after frame the way the painter does:
// whatever the atlas dropped is added again, and the pages drawn are reported back.
class SpilledScreen {
 public:
  explicit SpilledScreen(TextureAtlas& atlas) : atlas_(atlas) {
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  ~SpilledScreen() { SDL_FreeSurface(picture_); }

  void DrawFrame(bool still) {
    if (regions_.empty() || atlas_.generation() != generation_) {
      regions_.clear();
      for (int i = 0; i < 3; ++i) regions_.push_back(*atlas_.Add(picture_, {0, 0, 600, 600}));
      generation_ = atlas_.generation();
    }
    std::set<SDL_Texture*> pages;
    for (const AtlasRegion& r : regions_) pages.insert(r.texture);
    drawn_.assign(pages.begin(), pages.end());
    atlas_.TrimBetweenFrames(drawn_, still);
  }
  size_t pagesDrawn() const { return drawn_.size(); }

 private:
  TextureAtlas& atlas_;
  SDL_Surface* picture_;
  std::vector<AtlasRegion> regions_;
  std::vector<SDL_Texture*> drawn_;
  int generation_ = -1;
};

// Packing again draws every picture anew: never while things move, once when the screen stands
// still, and not over and over.
TEST(TextureAtlasTest, AScreenThatSpillsOverIsPackedAgainOnceItStandsStillAndOnlyOnce) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextureAtlas atlas(renderer);
    SpilledScreen screen(atlas);
    for (int frame = 0; frame < 20 * 60; ++frame) screen.DrawFrame(false);  // 20 s of play
    EXPECT_GT(screen.pagesDrawn(), 1u) << "the fixture must spill over";
    EXPECT_EQ(atlas.generation(), 0) << "not while the screen moves";
    for (int frame = 0; frame < 20 * 60; ++frame) screen.DrawFrame(true);  // 20 s of a still screen
    EXPECT_EQ(atlas.generation(), 1) << "one packing once it stands still, then none";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// Pictures as tall as a page, or nearly, cannot share one with the white spot at its top.
TEST(TextureAtlasTest, APictureAboutAsTallAsAPageGetsAPageOfItsOwn) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextureAtlas atlas(renderer);
    const AtlasRegion white = atlas.White(nullptr);
    for (const int tall : {1020, 1022, 1024, 1030}) {
      SCOPED_TRACE(tall);
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, tall, 32, SDL_PIXELFORMAT_ARGB8888);
      const auto region = atlas.Add(picture, {0, 0, 40, tall});
      SDL_FreeSurface(picture);
      ASSERT_TRUE(region.has_value());
      EXPECT_EQ(region->height, tall);
      EXPECT_NE(region->texture, white.texture);
      EXPECT_GE(region->v0, 0);
      EXPECT_LE(region->v1, 1) << "within its page";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// A tall picture (a panel) that fits no page there is costs a page of about its own size, not a
// strip as wide as a page; a short one still goes where others are.
TEST(TextureAtlasTest, ATallPictureThatFitsNoPageGetsAPageOfJustItsSize) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TextureAtlas atlas(renderer);
    const auto add = [&](int w, int h) {
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      const auto region = atlas.Add(picture, {0, 0, w, h});
      SDL_FreeSurface(picture);
      return region;
    };
    const auto size = [](SDL_Texture* texture) {
      SDL_Point s{0, 0};
      SDL_QueryTexture(texture, nullptr, nullptr, &s.x, &s.y);
      return s;
    };
    const auto first = add(900, 600);  // the first page, 1024 a side, has room for it
    ASSERT_TRUE(first.has_value());
    const auto tall = add(150, 600);  // and not for this one, beside it or under it
    ASSERT_TRUE(tall.has_value());
    EXPECT_NE(tall->texture, first->texture);
    EXPECT_EQ(size(tall->texture).x, 256) << "its width and its gap texels, to a power of two";
    EXPECT_EQ(size(tall->texture).y, 1024);
    const auto shortOne = add(150, 40);  // fits the first page still
    ASSERT_TRUE(shortOne.has_value());
    EXPECT_EQ(shortOne->texture, first->texture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
