/*
 * Draws a frame either straight to the renderer or by repainting just the changed rectangles of a
 * kept texture and copying that out. Draw compares the frame's tiles with the previous ones,
 * estimates both costs and picks the way. The texture may be patched only while keptValid_ says it
 * holds the frame just before; Whole and Forget clear that flag, so the next frame to use the
 * texture repaints it all.
 */
#include "platform/sdl/retained_frame.h"

#include <span>
#include <utility>
#include <vector>

#include "platform/os/log.h"

RetainedFrame::~RetainedFrame() {
  if (kept_) SDL_DestroyTexture(kept_);
}

void RetainedFrame::Forget() { keptValid_ = false; }

// Compares size alone, so an area that only moved keeps its texture. A new texture starts with
// undefined pixels, hence keptValid_ is cleared.
bool RetainedFrame::EnsureTexture(const GameArea& area) {
  if (kept_ && keptArea_.width == area.width && keptArea_.height == area.height) return true;
  if (kept_) SDL_DestroyTexture(kept_);
  keptValid_ = false;
  kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.width,
                            area.height);
  if (!kept_) {
    Debug::Log(std::string("Drawing every frame whole: no texture to keep the last one in (") +
               SDL_GetError() + ")");
    return false;
  }
  // Copied pixel for pixel, replacing what is under it.
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
  keptArea_ = area;
  return true;
}

FrameStats RetainedFrame::Whole(const GeometryBatch& frame, const GameArea& area) {
  // This frame bypasses the texture, yet the next comparison is against its tiles: patching the
  // texture then would leave these changes out.
  keptValid_ = lastWentThrough_ = false;
  FrameStats stats = frame.Submit(renderer_);
  stats.redrawnPixels = static_cast<double>(area.width) * area.height;
  return stats;
}

namespace {

// What drawing the pieces again within the rectangle costs: each its share by how much of its bounds
// falls in it, and the submissions a rectangle takes.
double CostWithin(std::span<const GeometryBatch::Piece> pieces, const SDL_Rect& rect) {
  // What a later opaque piece hides in all of the rectangle is not drawn again.
  size_t from = pieces.size();
  while (from > 0 && !pieces[from - 1].HidesAllOf(rect)) --from;
  double cost = RetainedFrame::kRectangleCost;
  // Starts at the topmost piece that hides the rectangle: if that is index 2 of 5, the loop ends
  // with from at 3 and pieces 2 to 4 count.
  for (size_t i = from > 0 ? from - 1 : 0; i < pieces.size(); ++i) {
    const GeometryBatch::Piece& piece = pieces[i];
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&piece.bounds, &rect, &overlap)) continue;
    // A piece costing 8 with a quarter of its bounds inside adds 2. The overlap is not empty here,
    // so the divisor is not zero.
    cost += piece.cost * (static_cast<double>(overlap.w) * overlap.h) /
            (static_cast<double>(piece.bounds.w) * piece.bounds.h);
  }
  return cost;
}

}  // namespace

FrameStats RetainedFrame::Draw(const GeometryBatch& frame, const GameArea& area) {
  const std::vector<GeometryBatch::Piece> pieces = frame.pieces();
  std::swap(tiles_, last_);
  tiles_.Take(pieces, area);
  std::vector<SDL_Rect> changed = tiles_.ChangedSince(last_, kMostRects);
  double whole = 0;
  for (const GeometryBatch::Piece& piece : pieces) whole += piece.cost;
  double overKept = kCopyCost * static_cast<double>(area.width) * area.height;
  for (const SDL_Rect& rect : changed) overKept += CostWithin(pieces, rect);
  if (overKept >= whole) {
    // A run of frames drawn straight frees the texture; one frame cheaper over it restarts the
    // count.
    if (++framesStraight_ >= kFramesBeforeLettingGo && kept_) {
      SDL_DestroyTexture(kept_);
      kept_ = nullptr;
      keptArea_ = {};
    }
    return Whole(frame, area);
  }
  framesStraight_ = 0;
  // Must be worked out before EnsureTexture, which overwrites keptArea_.
  const bool sameArea = keptArea_.x == area.x && keptArea_.y == area.y && keptArea_.width == area.width &&
                        keptArea_.height == area.height;
  // Frames like this one are cheaper over a kept one: one drawn whole into the texture starts that.
  if (!keptValid_ || !sameArea) changed = {tiles_.whole()};
  if (!EnsureTexture(area) || SDL_SetRenderTarget(renderer_, kept_) != 0) return Whole(frame, area);
  FrameStats stats = frame.SubmitWithin(renderer_, changed, {area.x, area.y});
  SDL_SetRenderTarget(renderer_, nullptr);
  const SDL_Rect all{area.x, area.y, area.width, area.height};
  SDL_RenderCopy(renderer_, kept_, nullptr, &all);
  ++stats.drawCalls;
  keptValid_ = lastWentThrough_ = true;
  keptArea_ = area;
  return stats;
}

bool RetainedFrame::ReadPixels(const SDL_Rect& windowRect, Uint32 format, void* pixels, int pitch) {
  if (!lastWentThrough_ || !keptValid_ || !kept_ || SDL_SetRenderTarget(renderer_, kept_) != 0) return false;
  // Window to texture coordinates: with the area at x = 100, window column 110 is texture column
  // 10.
  const SDL_Rect inKept{windowRect.x - keptArea_.x, windowRect.y - keptArea_.y, windowRect.w, windowRect.h};
  const bool read = SDL_RenderReadPixels(renderer_, &inKept, format, pixels, pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  return read;
}
