#include "platform/sdl/retained_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/frame_tiles.h"
#include "platform/sdl/paint_context.h"

namespace {

constexpr int kWindowWidth = 220, kWindowHeight = 300;
constexpr GameArea kArea{10, 6, 180, 288};  // letterboxed, so the kept frame sits at an offset

// A window of SDL's software renderer, drawn as the backend draws it: bars black, the frame clipped to
// the game area.
class Window {
 public:
  Window() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // One translucent colour throughout: SDL's software renderer steps texture coordinates from where
    // a clip starts, so only a picture that is the same everywhere draws the same clipped as whole.
    const std::vector<Uint32> texels(16 * 16, 0x90F0C080u);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_UpdateTexture(texture_, nullptr, texels.data(), 16 * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    const std::vector<Uint32> card(16 * 16, 0xFF202858u);
    card_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_UpdateTexture(card_, nullptr, card.data(), 16 * 4);
    SDL_SetTextureBlendMode(card_, SDL_BLENDMODE_BLEND);
  }
  ~Window() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyTexture(card_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Texture* texture() const { return texture_; }
  // An opaque picture: what it covers does not show.
  AtlasRegion card() const {
    AtlasRegion region;
    region.texture = card_;
    region.u1 = region.v1 = 1;
    region.width = region.height = 16;
    region.opaqueInset = 0;
    return region;
  }

  template <typename Draw>
  FrameStats Show(Draw draw) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect clip{kArea.x, kArea.y, kArea.width, kArea.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    const FrameStats stats = draw();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    return stats;
  }
  std::vector<Uint32> Pixels() const {
    const auto* first = static_cast<const Uint32*>(surface_->pixels);
    return {first, first + kWindowWidth * kWindowHeight};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  SDL_Texture* card_;
};

void AddPicture(GeometryBatch& batch, SDL_Texture* texture, float x, float y, float w, float h, SDL_Color c,
                SDL_Rect hides = {}) {
  const SDL_Vertex corners[4] = {
      {{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
  batch.AddQuad(texture, corners, hides);
}

void AddCard(GeometryBatch& batch, const AtlasRegion& card, float x, float y, float w, float h) {
  const SDL_Color white{255, 255, 255, 255};
  AddPicture(batch, card.texture, x, y, w, h, white, HiddenUnder(card, x, y, x + w, y + h, white));
}

// The menu's kind of screen, frame after frame: stars pulsing under a dim and a card, a ship that
// bobs, and every so often something that changes most of the screen.
GeometryBatch Frame(int n, SDL_Texture* texture, const AtlasRegion& card) {
  GeometryBatch batch;
  const auto x0 = static_cast<float>(kArea.x), y0 = static_cast<float>(kArea.y);
  const auto w = static_cast<float>(kArea.width), h = static_cast<float>(kArea.height);
  const SDL_Vertex backdrop[4] = {{{x0, y0}, {20, 30, 70, 255}, {0, 0}},
                                  {{x0 + w, y0}, {20, 30, 70, 255}, {0, 0}},
                                  {{x0 + w, y0 + h}, {3, 4, 12, 255}, {0, 0}},
                                  {{x0, y0 + h}, {3, 4, 12, 255}, {0, 0}}};
  batch.SetBackdrop(backdrop);
  for (int i = 0; i < 14; ++i) {
    const float size = 3 + static_cast<float>((n * (i + 3) + i * 7) % 9) * 0.7f;
    AddPicture(batch, texture, x0 + static_cast<float>((i * 53) % 170),
               y0 + static_cast<float>((i * 97) % 280), size, size, {255, 255, 255, 255});
  }
  // One drifting across tile borders a fraction of a pixel a frame, each way: a piece whose bounds
  // fall short of its pixels leaves a trace behind.
  const float drift = static_cast<float>(n) * 0.45f;
  AddPicture(batch, texture, x0 + 20 + drift, y0 + 170.2f, 5, 5, {255, 255, 255, 255});
  AddPicture(batch, texture, x0 + 140.3f, y0 + 250 - drift, 5, 5, {255, 255, 255, 255});
  const float bob = 4 * std::sin(static_cast<float>(n) * 0.4f);
  AddPicture(batch, texture, x0 + 60.3f, y0 + 200 + bob, 50, 50, {120, 200, 255, 255});
  // An opaque card over half of the ship: the half under it is not drawn again, the rest is.
  AddCard(batch, card, x0 + 20.5f, y0 + 225.2f, 110, 50);
  const bool wholeScreenChange = n % 11 == 5;  // a page sliding in
  AddPicture(batch, texture, x0 - 20 + (wholeScreenChange ? 7.0f : 0.0f), y0 - 20, w + 40, h + 40,
             {255, 255, 255, wholeScreenChange ? Uint8(90) : Uint8(60)});
  const SDL_Vertex dim[4] = {{{x0, y0}, {0, 0, 10, 255}, {0, 0}},
                             {{x0 + w, y0}, {0, 0, 10, 255}, {0, 0}},
                             {{x0 + w, y0 + 30}, {0, 0, 10, 255}, {0, 0}},
                             {{x0, y0 + 30}, {0, 0, 10, 255}, {0, 0}}};
  batch.AddQuad(nullptr, dim);  // an opaque band, drawn without blending
  AddPicture(batch, texture, x0 + 30, y0 + 60, 120, 90, {40, 50, 120, 230});
  return batch;
}

// Whatever the kept frame skips, the window shows what drawing each frame whole shows.
TEST(RetainedFrameTest, EveryFrameShowsWhatDrawingItWholeShows) {
  Window kept, whole;
  RetainedFrame retained(kept.renderer());
  int redrawnInPart = 0, straight = 0;
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    const GeometryBatch keptFrame = Frame(n, kept.texture(), kept.card());
    const GeometryBatch wholeFrame = Frame(n, whole.texture(), whole.card());
    const FrameStats stats = kept.Show([&] { return retained.Draw(keptFrame, kArea); });
    whole.Show([&] { return wholeFrame.Submit(whole.renderer()); });
    const double area = static_cast<double>(kArea.width) * kArea.height;
    if (stats.redrawnPixels < area) ++redrawnInPart;
    if (stats.redrawnPixels == area) ++straight;
    const std::vector<Uint32> a = kept.Pixels(), b = whole.Pixels();
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    ASSERT_EQ(differing, 0u);
  }
  EXPECT_GT(redrawnInPart, 40) << "most frames change a few tiles";
  EXPECT_GT(straight, 4) << "the first frame and each page sliding in are drawn whole";
}

// Stars pulsing under a dim redraw their own tiles; a screen that changes almost whole goes straight
// to the window, and keeping frames comes back once the screen is quiet again. A screen that is
// little more than its backdrop costs less drawn whole than copied.
TEST(RetainedFrameTest, OnlyTheChangedTilesAreDrawnAgain) {
  Window window;
  RetainedFrame retained(window.renderer());
  const double area = static_cast<double>(kArea.width) * kArea.height;
  const auto draw = [&](const GeometryBatch& frame) {
    return window.Show([&] { return retained.Draw(frame, kArea); }).redrawnPixels / area;
  };
  EXPECT_EQ(draw(Frame(0, window.texture(), window.card())), 1) << "nothing kept yet";
  EXPECT_EQ(draw(Frame(0, window.texture(), window.card())), 1) << "the first frame kept is drawn whole";
  EXPECT_EQ(draw(Frame(0, window.texture(), window.card())), 0) << "nothing changed";
  const double pulse = draw(Frame(1, window.texture(), window.card()));
  EXPECT_GT(pulse, 0);
  EXPECT_LT(pulse, 0.5);
  EXPECT_EQ(draw(Frame(5, window.texture(), window.card())), 1) << "a page sliding in";
  EXPECT_EQ(draw(Frame(6, window.texture(), window.card())), 1) << "the page again: straight on";
  EXPECT_EQ(draw(Frame(6, window.texture(), window.card())), 1) << "quiet: kept again, drawn whole once";
  EXPECT_LT(draw(Frame(7, window.texture(), window.card())), 0.5);
  retained.Forget();
  EXPECT_EQ(draw(Frame(8, window.texture(), window.card())), 1)
      << "a kept frame that was forgotten is not drawn over";
  for (int n = 0; n < 3; ++n) {
    GeometryBatch sky;
    const SDL_Vertex backdrop[4] = {{{0, 0}, {20, 30, 70, 255}, {0, 0}},
                                    {{kWindowWidth, 0}, {20, 30, 70, 255}, {0, 0}},
                                    {{kWindowWidth, kWindowHeight}, {3, 4, 12, 255}, {0, 0}},
                                    {{0, kWindowHeight}, {3, 4, 12, 255}, {0, 0}}};
    sky.SetBackdrop(backdrop);
    AddPicture(sky, window.texture(), 50, 60, 4.0f + static_cast<float>(n), 4, {255, 255, 255, 255});
    EXPECT_EQ(draw(sky), 1) << "the bare sky, frame " << n;
  }
}

// A ship moving under an opaque card changes nothing on screen; under a translucent one it does.
TEST(RetainedFrameTest, WhatAnOpaquePictureHidesIsNotDrawnAgain) {
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque card" : "translucent card");
    Window window;
    RetainedFrame retained(window.renderer());
    const auto frame = [&](float shipY) {
      GeometryBatch batch = Frame(0, window.texture(), window.card());
      AddPicture(batch, window.texture(), 80, 60, 30, 30 + shipY, {255, 255, 255, 255});
      if (opaque) {
        AddCard(batch, window.card(), 60, 40, 90, 90);
      } else {
        AddPicture(batch, window.card().texture, 60, 40, 90, 90, {255, 255, 255, 200});
      }
      return window.Show([&] { return retained.Draw(batch, kArea); }).redrawnPixels;
    };
    frame(0);
    frame(0);
    ASSERT_EQ(frame(0), 0) << "kept";
    if (opaque) {
      EXPECT_EQ(frame(3), 0);
    } else {
      EXPECT_GT(frame(3), 0);
    }
  }
}

// However scattered the changes, a handful of rectangles covers every changed tile.
TEST(RetainedFrameTest, ScatteredChangesAreCoveredByAFewRectangles) {
  const GameArea area{0, 0, 320, 640};
  std::vector<GeometryBatch::Piece> before, after;
  for (int i = 0; i < 200; ++i) {
    const SDL_Rect spot{(i * 61) % 310, (i * 113) % 630, 4, 4};
    before.push_back({spot, static_cast<uint64_t>(i)});
    after.push_back({spot, static_cast<uint64_t>(i % 3 == 0 ? i + 1000 : i)});
  }
  FrameTiles first, second;
  first.Take(before, area);
  second.Take(after, area);
  EXPECT_TRUE(second.ChangedSince(second, 8).empty());
  const std::vector<SDL_Rect> rects = second.ChangedSince(first, 8);
  EXPECT_LE(rects.size(), 8u);
  for (int i = 0; i < 200; i += 3) {
    const SDL_Rect spot = after[static_cast<size_t>(i)].bounds;
    bool covered = false;
    for (const SDL_Rect& r : rects) covered = covered || SDL_HasIntersection(&r, &spot);
    EXPECT_TRUE(covered) << "spot " << i;
  }
  FrameTiles elsewhere;
  elsewhere.Take(after, {0, 0, 321, 640});
  ASSERT_EQ(elsewhere.ChangedSince(first, 8).size(), 1u) << "another area is all new";
}

}  // namespace
