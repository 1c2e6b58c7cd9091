#pragma once

#include <SDL2/SDL.h>

#include "platform/sdl/frame_stats.h"
#include "platform/sdl/frame_tiles.h"
#include "platform/sdl/game_area.h"
#include "platform/sdl/geometry_batch.h"

// Keeps the last frame in a texture the size of the game area, so that the next one draws again only
// the tiles whose triangles changed, and copies the whole to the window. Stars twinkling under a dim
// or a card then cost their own few tiles, not the whole screen blended again. Where that would cost
// more than drawing the frame whole (most of the screen changes, as in play, or there is little more
// than the backdrop to draw), frames go straight to the window; the texture is let go after a while
// of that.
class RetainedFrame {
 public:
  explicit RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RetainedFrame();
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // Draws the frame into the window (the renderer's own target) at the area, which has been cleared
  // where the frame does not cover it.
  FrameStats Draw(const GeometryBatch& frame, const GameArea& area);
  // The kept picture no longer shows what its triangles mean (the pictures behind the same texture
  // coordinates changed, the renderer lost its targets): the next frame is drawn whole.
  void Forget();
  // Reads window pixels of the last frame from the kept picture, if that frame went through it.
  bool ReadPixels(const SDL_Rect& windowRect, Uint32 format, void* pixels, int pitch);

  // A frame goes over the kept one when that costs less than drawing it whole: copying the kept
  // texture, with the second pass over the window the renderer makes for it, costs about as much as
  // filling the area this many times (llvmpipe, measured), and each rectangle drawn again the
  // submissions of about this many pixels.
  static constexpr double kCopyCost = 1.8;
  static constexpr double kRectangleCost = 2000;
  static constexpr size_t kMostRects = 24;
  static constexpr int kFramesBeforeLettingGo = 120;

 private:
  bool EnsureTexture(const GameArea& area);
  // Straight to the window, as a frame is drawn without a kept one.
  FrameStats Whole(const GeometryBatch& frame, const GameArea& area);

  SDL_Renderer* renderer_;
  SDL_Texture* kept_ = nullptr;
  GameArea keptArea_;
  bool keptValid_ = false;        // kept_ shows the frame whose tiles were taken last
  bool lastWentThrough_ = false;  // the window shows a copy of kept_
  FrameTiles tiles_, last_;
  int framesStraight_ = 0;
};
