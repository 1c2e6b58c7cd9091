#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/frame_stats.h"

// The triangles of one frame in draw order, grouped into runs that share a texture. Kept after
// submitting, so that the same frame can be drawn again (to read it back after it was presented).
class GeometryBatch {
 public:
  void Clear();

  // Corners in order around the quad (either winding). Without a texture the quad is flat colour
  // drawn without blending: for opaque rectangles, which a software renderer fills far faster so.
  // hides: the window pixels the quad covers so that nothing under it shows (a picture opaque
  // there); a flat quad on its own upright rectangle hides that rectangle.
  void AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4], SDL_Rect hides = {});
  // Indices count from the first of these vertices; quads says how many quads they amount to.
  void AddTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                    int quads);

  // An opaque quad under everything, drawn first without a texture and without blending: the
  // cheapest fill a software renderer has, and it makes clearing the area needless.
  void SetBackdrop(const SDL_Vertex (&corners)[4]);
  bool hasBackdrop() const { return hasBackdrop_; }

  // The texture of the run being recorded, so that flat colour can stay on it.
  SDL_Texture* currentTexture() const { return runs_.empty() ? nullptr : runs_.back().texture; }
  // Each texture the frame draws from, once.
  std::vector<SDL_Texture*> textures() const;

  FrameStats Submit(SDL_Renderer* renderer) const;
  // What the frame amounts to (quads, pixels covered), without drawing it.
  FrameStats Figures() const;
  // The same frame again, but only what falls in the rectangles, each drawn clipped to its own and
  // shifted by offset (where the target's upper left lies in window pixels): the rest of the target
  // keeps what it showed.
  FrameStats SubmitWithin(SDL_Renderer* renderer, std::span<const SDL_Rect> rects, SDL_Point offset) const;

  // What one call added: where its triangles can touch pixels, what filling them costs, and a
  // fingerprint of everything they are made of (texture, corners, colours, texture coordinates), so
  // that two frames can be compared region by region. The backdrop is a piece of its own, first.
  struct Piece {
    SDL_Rect bounds;  // window pixels, rounded out
    uint64_t signature;
    double cost = 0;   // the pixels it covers, a blended one counted as kBlendedCost opaque ones
    SDL_Rect hides{};  // window pixels where nothing drawn before it shows; empty if none
    bool HidesAllOf(const SDL_Rect& r) const {
      return hides.w > 0 && hides.h > 0 && hides.x <= r.x && hides.y <= r.y &&
             hides.x + hides.w >= r.x + r.w && hides.y + hides.h >= r.y + r.h;
    }
  };
  // A software renderer (Mesa's llvmpipe, measured) pays about twice for a pixel blended with what is
  // under it as for one it only fills.
  static constexpr double kBlendedCost = 2.0;
  std::vector<Piece> pieces() const;
  // The same triangles from the same textures: the same picture.
  bool SameAs(const GeometryBatch& other) const;

 private:
  struct Run {
    SDL_Texture* texture;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;
  };
  Run& RunFor(SDL_Texture* texture);
  struct Call {
    Piece piece;
    int run;
    int firstIndex, indexCount;
  };
  Piece BackdropPiece() const;
  // The vertices as a target at offset sees them.
  static const SDL_Vertex* Shifted(const SDL_Vertex* vertices, int count, SDL_Point offset,
                                   std::vector<SDL_Vertex>& scratch);

  std::vector<Call> calls_;
  mutable std::vector<SDL_Vertex> shifted_, backdropShifted_;
  mutable std::vector<int> gathered_;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;  // relative to their run's first vertex
  std::vector<Run> runs_;
  int quads_ = 0;
  double opaquePixels_ = 0, blendedPixels_ = 0;
  SDL_Vertex backdrop_[4]{};
  bool hasBackdrop_ = false;
};
