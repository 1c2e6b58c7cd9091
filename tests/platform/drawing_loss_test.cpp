#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/scene.h"
#include "run/Manager.h"
#include "support/drawn_game_fixture.h"

namespace {

// How many channels of two pictures of one size differ by more than the tolerance.
size_t Differing(const Picture& a, const Picture& b, int tolerance) {
  size_t differing = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) {
    if (std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i])) > tolerance) ++differing;
  }
  return differing;
}

// The renderer's device gone (a browser's WebGL context taken away) pauses the run and draws
// nothing; a renderer made anew draws the paused screen as a fresh backend does, from pictures and
// glyphs made again. The stars stand still, so that the paused screen is one picture.
TEST_F(DrawnGameTest, ALostDeviceIsDrawnAgainWhenItIsBackAndPausesTheRunMeanwhile) {
  Scene& scene = OpenGame();
  GameObject* starfield = scene.Find("StarGenerator");
  ASSERT_NE(starfield, nullptr);
  starfield->SetActive(false);
  Drawn(30);
  ASSERT_GT(Time::timeScale(), 0) << "the run is under way";

  backend->DrawingLost();
  EXPECT_EQ(Drawn(10), 0) << "nothing is drawn while the device is away";
  EXPECT_EQ(Time::timeScale(), 0) << "the run is paused";
  EXPECT_FALSE(backend->ReadPixels(0, 0, 270, 480)) << "there is no picture to read";

  std::string error;
  ASSERT_TRUE(backend->RestoreDrawing(error)) << error;
  EXPECT_GE(Drawn(3), 1) << "the screen is drawn again";
  const std::optional<Picture> restored = backend->ReadPixels(0, 0, 270, 480);
  ASSERT_TRUE(restored);
  // The same paused screen as a backend that never lost anything draws it.
  backend.reset();
  OpenBackend();
  ASSERT_NE(backend, nullptr);
  Drawn(3);
  const std::optional<Picture> fresh = backend->ReadPixels(0, 0, 270, 480);
  ASSERT_TRUE(fresh);
  ASSERT_EQ(restored->rgb.size(), fresh->rgb.size());
  EXPECT_EQ(Differing(*restored, *fresh, 5), 0u);
  Picture blank = *fresh;
  std::fill(blank.rgb.begin(), blank.rgb.end(), 0);
  EXPECT_GT(Differing(*fresh, blank, 30), fresh->rgb.size() / 20) << "the paused screen shows";
}

}  // namespace
