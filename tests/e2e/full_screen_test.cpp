// F11 in a real window under Xvfb, which has no window manager: the screen must show the whole frame,
// at the size it is shown at, after going full screen and after coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "e2e/harness.h"

namespace {

using namespace e2e;

constexpr int kWidth = 540, kHeight = 960;

// Pixels near white within a rectangle: the score's digits top left, the pause button's bars top right.
struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0, count = 0;
};

Bounds WhiteIn(const Image& image, int x, int y, int w, int h) {
  Bounds b{x + w, y + h, x, y, 0};
  for (int yy = std::max(0, y); yy < std::min(image.height(), y + h); ++yy) {
    for (int xx = std::max(0, x); xx < std::min(image.width(), x + w); ++xx) {
      const Pixel p = image.At(xx, yy);
      if (p.r < 0.85f || p.g < 0.85f || p.b < 0.85f) continue;
      b.left = std::min(b.left, xx);
      b.top = std::min(b.top, yy);
      b.right = std::max(b.right, xx + 1);
      b.bottom = std::max(b.bottom, yy + 1);
      ++b.count;
    }
  }
  return b;
}

// The two marks of the HUD in a frame that lies at `area` on the image.
struct Hud {
  Bounds score, pause;
};

Hud HudIn(const Image& image, const Area& area) {
  const int band = area.height * 12 / 100, side = area.width * 40 / 100;
  return {WhiteIn(image, area.x, area.y, side, band),
          WhiteIn(image, area.x + area.width - side, area.y, side, band)};
}

bool IsBlack(Pixel p) { return p.r < 0.02f && p.g < 0.02f && p.b < 0.02f; }

// Why the screen does not show the reference frame whole at `area`; empty when it does.
std::string WhatIsWrong(const Image& screen, const Area& area, const Hud& reference) {
  std::ostringstream wrong;
  // The night sky reaches the frame's upper corners and the middle of its sides, and no further.
  const int inset = 3;
  const int middle = area.y + area.height / 2;
  const std::pair<int, int> inside[] = {{area.x + inset, area.y + inset},
                                        {area.x + area.width - 1 - inset, area.y + inset},
                                        {area.x + inset, middle},
                                        {area.x + area.width - 1 - inset, middle}};
  for (const auto& [x, y] : inside) {
    if (IsBlack(screen.At(x, y))) wrong << "black inside the frame at " << x << "," << y << "; ";
  }
  const std::pair<int, int> outside[] = {{area.x - inset, middle},
                                         {area.x + area.width - 1 + inset, middle},
                                         {area.x + area.width / 2, area.y - inset},
                                         {area.x + area.width / 2, area.y + area.height - 1 + inset}};
  for (const auto& [x, y] : outside) {
    const bool onScreen = x >= 0 && y >= 0 && x < screen.width() && y < screen.height();
    if (onScreen && !IsBlack(screen.At(x, y)))
      wrong << "drawn outside the frame at " << x << "," << y << "; ";
  }
  // The HUD's marks where the reference frame has them, scaled with the frame and no more.
  const float scale = static_cast<float>(area.width) / kWidth;
  const Hud shown = HudIn(screen, area);
  const auto compare = [&](const char* name, const Bounds& want, const Bounds& got) {
    if (got.count == 0) {
      wrong << "no " << name << "; ";
      return;
    }
    const float slack = 3 + 0.08f * scale * static_cast<float>(want.bottom - want.top);
    const float expected[] = {area.x + want.left * scale, area.y + want.top * scale,
                              area.x + want.right * scale, area.y + want.bottom * scale};
    const int actual[] = {got.left, got.top, got.right, got.bottom};
    for (int i = 0; i < 4; ++i) {
      if (std::abs(static_cast<float>(actual[i]) - expected[i]) > slack) {
        wrong << name << " at " << got.left << "," << got.top << " " << got.right - got.left << "x"
              << got.bottom - got.top << " instead of " << expected[0] << "," << expected[1] << " "
              << expected[2] - expected[0] << "x" << expected[3] - expected[1] << "; ";
        return;
      }
    }
  };
  compare("score", reference.score, shown.score);
  compare("pause button", reference.pause, shown.pause);
  return wrong.str();
}

// Frames come when they come: look again until the screen is right or time is up.
std::string WaitForWholeFrame(const Area& area, const Hud& reference, const std::filesystem::path& shot) {
  std::string wrong = "no screenshot";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto screen = Image::Screen();
    if (!screen) continue;
    wrong = WhatIsWrong(*screen, area, reference);
    if (wrong.empty()) break;
  }
  if (const auto screen = Image::Screen()) screen->SavePNG(shot);  // for a person to look at
  return wrong;
}

TEST(FullScreenTest, F11FillsTheScreenWithTheWholeFrameAndASecondF11BringsTheWindowBack) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("fullscreen");

  // The same start drawn off screen: where the HUD's marks belong in a frame of the window's size.
  Game offscreen(
      {"--scene", "MainGame", "--headless", "--frames", "120", "--seed", "5", "--window", "540x960",
       "--screenshot", (dir / "reference.png").string(), "--data-dir", (dir / "reference-data").string()},
      {"DISPLAY="});
  ASSERT_EQ(offscreen.Wait(60), 0);
  const auto referenceShot = Image::Load(dir / "reference.png");
  ASSERT_TRUE(referenceShot);
  ASSERT_EQ(referenceShot->width(), kWidth);
  const Hud reference = HudIn(*referenceShot, {0, 0, kWidth, kHeight});
  ASSERT_GT(reference.score.count, 50) << "the score is drawn in white";
  ASSERT_GT(reference.pause.count, 50) << "the pause button has white bars";
  ASSERT_LT(reference.score.right, reference.pause.left);

  Game game(
      {"--scene", "MainGame", "--window", "540x960", "--seed", "5", "--data-dir", (dir / "data").string()});
  const std::string window = FindWindow(20);
  ASSERT_FALSE(window.empty()) << "no window came up";
  const auto windowed = WindowArea(window);
  ASSERT_TRUE(windowed);
  ASSERT_EQ(windowed->width * 16, windowed->height * 9) << "a portrait window fits its frame exactly";
  EXPECT_EQ(WaitForWholeFrame(*windowed, reference, dir / "0-window.png"), "");

  const auto screen = Image::Screen();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->width() * 16, screen->height() * 9) << "the test screen is portrait 9:16";
  PressKey(window, "F11");
  EXPECT_EQ(WaitForWholeFrame({0, 0, screen->width(), screen->height()}, reference, dir / "1-full.png"), "");

  PressKey(window, "F11");
  EXPECT_EQ(WaitForWholeFrame(*windowed, reference, dir / "2-window.png"), "");
  EXPECT_EQ(WindowArea(window), windowed) << "the window is back where it was, at its size";

  EXPECT_EQ(game.Stop(20), 0);
}

}  // namespace
