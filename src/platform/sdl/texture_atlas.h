#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

// A stretch of a picture in which every column (or row) is alike, kept only a few texels wide: where
// it lies as fractions of the picture's width (or height) and of the region's.
struct NarrowedStretch {
  float from = 0, to = 0;              // in the picture
  float regionFrom = 0, regionTo = 0;  // in the region's texture coordinates, from u0 (v0) to u1 (v1)
};

// Where a picture or glyph sits in a texture, as texture coordinates and its size in texels. A
// region with a narrowed stretch maps onto its picture piece by piece rather than linearly.
struct AtlasRegion {
  SDL_Texture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;
  std::optional<NarrowedStretch> acrossX, acrossY;
  // How far in from every edge the region is opaque throughout, in its texels; -1 when it is nowhere
  // opaque (a glyph, a glow, a ring) or its pixels are not in yet.
  int opaqueInset = -1;
};

// Pictures and glyphs packed together into a few large textures, so that most of a frame is one
// texture and can go to the renderer in one call. Pages are added as they fill up.
class TextureAtlas {
 public:
  explicit TextureAtlas(SDL_Renderer* renderer);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Copies a part of the surface in; nothing when the renderer cannot make a texture that big.
  std::optional<AtlasRegion> Add(SDL_Surface* surface, const SDL_Rect& part);
  // Room for an entry whose pixels come later (Fill, before the frame that draws it is shown):
  // its region is final at once.
  struct Spot {
    SDL_Texture* texture = nullptr;
    SDL_Point at{0, 0};  // the upper left of its ring of gap texels
    int width = 0, height = 0;
  };
  std::optional<std::pair<AtlasRegion, Spot>> Reserve(int width, int height);
  // A part of the surface into a reserved spot, transparent where it falls short (all of it
  // without a surface). Returns the spot's opaque inset (see AtlasRegion).
  int Fill(const Spot& spot, SDL_Surface* surface, const SDL_Rect& part);
  // A white spot for flat colour: on the preferred texture when it is a page (no texture switch).
  AtlasRegion White(const SDL_Texture* preferred);

  // Changes whenever the regions handed out before have become invalid.
  int generation() const { return generation_; }
  // Starts over when the pages hold more than their budget, or when things have settled and the
  // last frame was spread over several pages (stale sizes left behind, say after a resize): the
  // frames after it then pack into as few pages as they need. Packing again draws every picture
  // anew, a hitch that only a still screen (`screenStill`: the last frame showed nothing new)
  // hides, so it waits for one. Only between frames: the last frame's regions stay valid until then.
  void TrimBetweenFrames(std::span<SDL_Texture* const> drawnTextures, bool screenStill);
  // Lets go of every page, as for a new scene whose pictures are mostly others. Only between frames.
  void StartOver();

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    std::optional<AtlasRegion> white;  // only on shared pages, not on one made for an oversized picture

    std::optional<SDL_Point> Allocate(int w, int h);
  };

  Page* NewPage(int width, int height);
  // A page that pictures and glyphs share, with its white spot, with room for an entry this tall.
  Page* NewSharedPage(int atLeast);
  static void Write(SDL_Texture* texture, SDL_Point at, int width, int height, SDL_Surface* surface,
                    const SDL_Rect& part);
  static AtlasRegion Place(const Page& page, SDL_Point at, int width, int height);
  AtlasRegion Upload(Page& page, SDL_Point at, SDL_Surface* surface, const SDL_Rect& part);
  void DropPages();

  SDL_Renderer* renderer_;
  int pageSize_;
  std::vector<Page> pages_;
  size_t bytes_ = 0;
  int generation_ = 0;
  int framesSinceAdd_ = 0;
  bool repackSpent_ = false;  // started over since the atlas last grew after settling
};
