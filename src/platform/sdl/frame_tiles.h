#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/game_area.h"
#include "platform/sdl/geometry_batch.h"

// The game area cut into square tiles, each with a fingerprint of the pieces that reach into it, in
// the order they are drawn: a tile with the same fingerprint in two frames shows the same pixels.
class FrameTiles {
 public:
  static constexpr int kColumns = 16;  // as many at any size, so the bookkeeping costs the same

  void Take(std::span<const GeometryBatch::Piece> pieces, const GameArea& area);
  bool empty() const { return prints_.empty(); }

  // Rectangles in window pixels, at most maxRects of them, that together cover every tile whose
  // fingerprint differs from before's; the whole area when before was taken of another area.
  std::vector<SDL_Rect> ChangedSince(const FrameTiles& before, size_t maxRects) const;
  SDL_Rect whole() const { return {area_.x, area_.y, area_.width, area_.height}; }

 private:
  // The tiles from column c0 to c1 and row r0 to r1 (exclusive), in window pixels, within the area.
  SDL_Rect Pixels(int c0, int r0, int c1, int r1) const;

  GameArea area_;
  int tile_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint64_t> prints_;
};
