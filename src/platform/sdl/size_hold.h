#pragma once

#include <cstdint>
#include <unordered_map>

// While a drawing grows or shrinks (a panel popping in, a pulse), the size its picture or glyphs
// are rasterised at holds still and the drawing scales that raster. Rasterising every step of the
// way would fill the atlas with sizes each seen for a frame or two. Once the drawing stands still
// it asks for its own size again, to be sharp.
class SizeHold {
 public:
  // The size to rasterise at for the drawing `site` (its component) asking for `pixels` this frame.
  float Pixels(const void* site, float pixels);
  // Starts the next frame; a raster grown ahead is never larger than `largest` (the screen's side).
  void NextFrame(float largest);

 private:
  struct Held {
    float asked = 0, raster = 0;
    uint64_t frame = 0;  // when the drawing last asked
  };
  float largest_ = 4096;
  uint64_t frame_ = 0;
  std::unordered_map<const void*, Held> held_;
};
