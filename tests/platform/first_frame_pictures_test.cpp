#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/screen.h"
#include "support/drawn_game_fixture.h"

namespace {

// Pictures new to a frame are rendered while it is painted, on threads of their own: the frame
// that first asks for one already shows it, as it shows it later on.
TEST_F(DrawnGameTest, TheFirstFrameShowsThePicturesItAsksFor) {
  Scene& scene = OpenGame();
  GameObject* starfield = scene.Find("StarGenerator");  // stars twinkle behind the button
  ASSERT_NE(starfield, nullptr);
  starfield->SetActive(false);
  // The pause button's icon, at the top right corner.
  const auto button = [&] {
    const auto picture = backend->ReadPixels(Screen::width() - 40, Screen::height() - 40, 30, 30);
    EXPECT_TRUE(picture.has_value());
    return picture ? picture->rgb : std::vector<uint8_t>{};
  };
  Drawn(1);
  const std::vector<uint8_t> first = button();
  Drawn(3);
  const std::vector<uint8_t> later = button();
  std::set<uint8_t> shades(later.begin(), later.end());
  ASSERT_GT(shades.size(), 8u) << "the icon is there to see";
  EXPECT_TRUE(first == later) << "the first frame shows the icon as the later ones do";
}

}  // namespace
