/*
 * Checks how SizeHold picks the raster size for a drawing whose requested size changes from frame
 * to frame. The tests call NextFrame with the screen's size, then ask for a drawing's pixels under
 * its address. A raster is kept while it need not be stretched more than 1.5 times, and a still
 * drawing ends up at its exact size.
 */
#include "platform/sdl/size_hold.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The raster sizes a drawing is given over frames in which it asks for these sizes.
std::vector<float> Rasters(SizeHold& hold, const void* site, const std::vector<float>& asked) {
  std::vector<float> out;
  for (float pixels : asked) {
    // One NextFrame for each request, so that the list of sizes plays as successive frames.
    hold.NextFrame(960);
    out.push_back(hold.Pixels(site, pixels));
  }
  return out;
}

TEST(SizeHoldTest, APanelPoppingInCrossesFewSizesAndIsSharpOnceStill) {
  SizeHold hold;
  const int panel = 0;
  std::vector<float> asked;
  for (int f = 0; f <= 30; ++f) asked.push_back(20 + 20.0f * f);  // 20 to 620 px in half a second
  for (int f = 0; f < 5; ++f) asked.push_back(600);               // settles a little smaller
  const auto rasters = Rasters(hold, &panel, asked);
  const std::set<float> sizes(rasters.begin(), rasters.end());
  EXPECT_LE(sizes.size(), 10u) << "not one raster for each of the 31 sizes on the way";
  // Leaves out the five settling frames at the end: of 36 requests, the first 31 are the growth.
  for (size_t f = 0; f + 5 < asked.size(); ++f) {
    EXPECT_GE(rasters[f] * 1.5f, asked[f]) << "never stretched more than half again, frame " << f;
  }
  EXPECT_EQ(rasters.back(), 600) << "still: its own size";
}

TEST(SizeHoldTest, APulseKeepsItsRasterAndDrawingsAreHeldApart) {
  SizeHold hold;
  // Their values do not matter; the two addresses tell the drawings apart.
  const int finger = 0, coin = 0;
  hold.NextFrame(960);
  EXPECT_EQ(hold.Pixels(&finger, 100), 100);
  EXPECT_EQ(hold.Pixels(&coin, 40), 40);
  for (float pixels : {104.0f, 108.0f, 112.0f, 108.0f, 104.0f}) {
    hold.NextFrame(960);
    EXPECT_EQ(hold.Pixels(&finger, pixels), 100);
    EXPECT_EQ(hold.Pixels(&coin, 40), 40) << "a still drawing beside it keeps its own";
  }
  hold.NextFrame(960);
  // 300 is more than the held 100 * 1.5 = 150, so a new raster is due, made half as large again:
  // 300 * 1.5 = 450.
  EXPECT_EQ(hold.Pixels(&finger, 300), 450) << "a jump beyond the stretch grows ahead";
  hold.NextFrame(400);
  // 700 exceeds 450 * 1.5 = 675, so the raster changes again. Growing ahead would give 1050, but
  // the screen is now 400, which leaves just the requested 700.
  EXPECT_EQ(hold.Pixels(&finger, 700), 700) << "never ahead of the screen, never short of the ask";
}

}  // namespace
