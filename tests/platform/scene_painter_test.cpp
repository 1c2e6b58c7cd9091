#include "platform/sdl/scene_painter.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/os/paths.h"
#include "support/game_fixture.h"
#include "support/read_back_frame.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;

// A small world under an interface band, painted by the window backend's painter into memory.
class ScenePainterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Paths::SetAssetsDir(SUMFALL_BUILT_ASSETS_DIR);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    std::string error;
    painter_ = ScenePainter::Create(renderer_, Paths::AssetsDir() / "fonts", error);
    ASSERT_NE(painter_, nullptr) << error;
  }
  void TearDown() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    TTF_Quit();
    EngineTest::TearDown();
  }

  // The frame's pixels, and what it cost.
  using Frame = ReadBackFrame;
  Frame Paint(const Scene& scene) {
    GeometryBatch batch;
    painter_->Paint(scene, {0, 0, kWidth, kHeight}, batch);
    return SubmitOverBlack(renderer_, batch, kWidth, kHeight);
  }

  SpriteRenderer& AddSprite(Scene& scene, const char* picture, Vector2 at, float size, float degrees,
                            int order) {
    GameObject& o = scene.CreateObject(picture);
    o.transform().SetPosition(at);
    o.transform().SetRotation(degrees);
    SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = {picture};
    sprite.size = {size, size};
    sprite.sortingOrder = order;
    return sprite;
  }

 private:
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ScenePainter> painter_;
};

// What passes under an opaque band across the top is left out, and the backdrop is cut off at the
// band's edge: fewer pixels are filled and the picture is the one a band that lets a trace through
// shows. What is drawn over the band is not cut. (This renderer cuts no picture in parts: see the
// test after this one for the cut pictures.)
TEST_F(ScenePainterTest, WhatPassesUnderAnOpaqueBandIsCutOffAtItsEdgeAndLooksTheSame) {
  Image* band = nullptr;
  Scene& scene = OpenScene([&](Scene& built) {
    GameObject& cam = built.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 5;
    GameObject& canvas = built.CreateObject("Canvas");
    canvas.transform().SetLocalScale({10.0f / 1920, 10.0f / 1920});
    canvas.AddComponent<RectTransform>().sizeDelta = {1080, 1920};
    canvas.AddComponent<Canvas>().sortingOrder = 50;
    GameObject& bar = built.CreateObject("Band", &canvas.transform());
    bar.AddComponent<RectTransform>().Anchor({0.5f, 1}, {0, -300}, {1080, 600});
    band = &bar.AddComponent<Image>();
    band->color = Color{0.05f, 0.06f, 0.2f, 1};
    GameObject& score = built.CreateObject("Score", &canvas.transform());
    score.AddComponent<RectTransform>().Anchor({0.5f, 1}, {0, -600}, {1000, 200});
    Label& label = score.AddComponent<Label>();
    label.text = "0123";
    label.fontSize = 150;
  });
  // The band's edge is at y = 1.875 in the world, 150 pixels down; 48 pixels make a unit.
  AddSprite(scene, "box", {-1.5f, 1.875f}, 2, 0, 0);       // across the edge
  AddSprite(scene, "coin", {1.4f, 2.0f}, 1.2f, 30, 1);     // turned, across the edge
  AddSprite(scene, "planet_teal", {0, 3.6f}, 1.5f, 0, 2);  // under the band whole
  AddSprite(scene, "ship_glow", {0.5f, 1.875f}, 2.5f, 0, 3);
  AddSprite(scene, "box", {1.0f, 2.4f}, 1, 0, 90);  // over the band
  RunFrames(1);

  const Frame cut = Paint(scene);
  band->color.a = 254.0f / 255;  // lets a trace of what is under it through, so hides nothing
  const Frame whole = Paint(scene);
  const FrameDifference difference = LargestDifference(cut, whole);
  EXPECT_LE(difference.largest, 2) << "at " << difference.where;
  // The band is 150 pixels tall; drawn through, it is blended.
  constexpr double kBand = kWidth * 150.0;
  EXPECT_NEAR(cut.stats.opaquePixels, kWidth * kHeight, 1)
      << "each pixel once: the backdrop stops at the band";
  EXPECT_NEAR(whole.stats.opaquePixels, kWidth * kHeight, 1);
  EXPECT_LT(cut.stats.blendedPixels, whole.stats.blendedPixels - kBand - 5000)
      << "the pictures under it are cut";
}

}  // namespace
