#pragma once

#include <SDL2/SDL.h>

#include <future>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/sdl/flat_core.h"
#include "platform/sdl/size_hold.h"
#include "platform/sdl/texture_atlas.h"
#include "platform/sdl/visible_hull.h"

// What a picture's pixels say about drawing it for less.
struct PictureShape {
  std::optional<FlatCore> core;
  std::optional<VisibleHull> hull;
};

// The game's SVG art in the atlas, rasterised at the size the screen needs it (in buckets). A
// picture whose root says data-raster-limit="N" is never rasterised above N pixels a side. One whose
// root says data-stretch-x="A B" (or data-stretch-y) has every column from x = A to B alike (a
// panel's flat middle): it is rasterised and kept with that stretch a few texels wide, which saves
// the time and the texture memory of the whole, and drawn stretched back.
class PictureCache {
 public:
  // With findShapes, each raster's shape is looked into (see ShapeOf).
  explicit PictureCache(TextureAtlas& atlas, bool findShapes = false)
      : atlas_(atlas), findShapes_(findShapes) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture rasterised for drawing at about this many pixels; null when it cannot be had.
  // A missing or unreadable picture is logged once by name and then quietly draws nothing.
  // `site` (the drawing component) holds the raster's size while the drawing grows or shrinks.
  // `narrowed`: the caller draws the region through AddPictureQuad, which stretches a narrowed
  // stretch back; other callers, which map texture coordinates themselves, get the whole picture.
  const AtlasRegion* Get(const std::string& name, float pixelWidth, float pixelHeight,
                         const void* site = nullptr, bool narrowed = false);
  // Puts the pictures rendered since the last call into the regions Get handed out for them; a
  // frame's drawing must end with it, before it is shown.
  void FinishPending();
  // Before each frame's drawing: the longest side of the game area, in pixels.
  void NextFrame(float largestSide) {
    largestSide_ = largestSide;
    hold_.NextFrame(largestSide);
  }
  // The picture's own size in its units (for keeping its proportions); null when it cannot be had.
  const Vector2* NaturalSize(const std::string& name);
  // What is known of the shape of a raster that Get handed out, if anything (once its pixels are in).
  const PictureShape* ShapeOf(const AtlasRegion* raster) const {
    const auto it = shapes_.find(raster);
    return it == shapes_.end() ? nullptr : &it->second;
  }

  struct Stretch {
    float from = 0, to = 0;  // in the picture's units
  };

 private:
  struct Source {
    std::string svg;
    Vector2 size;
    float rasterLimit = 0;  // the root's data-raster-limit: at most this many pixels a side
    std::optional<Stretch> stretchX, stretchY;
    bool usable = false;
  };
  const Source& Load(const std::string& name);
  void FindShape(SDL_Surface& surface, const AtlasRegion* raster);
  struct Pending {
    std::future<SDL_Surface*> pixels;
    TextureAtlas::Spot spot;
    std::string name;
    int bucket = 0;
    bool narrowed = false;
  };

  // A raster this much bigger than asked still looks sharp when scaled down, and saves a new one
  // while something grows or shrinks on screen.
  static constexpr float kReuseLargerBy = 1.25f;

  TextureAtlas& atlas_;
  SizeHold hold_;
  float largestSide_ = 4096;
  int generation_ = 0;
  std::unordered_map<std::string, Source> sources_;
  // By name and longest side in pixels: the whole pictures, and those with their stretches narrowed.
  std::map<std::pair<std::string, int>, AtlasRegion> rasters_, narrowedRasters_;
  bool findShapes_;
  std::map<const AtlasRegion*, PictureShape> shapes_;  // of whole rasters, once their pixels are in
  std::vector<Pending> pending_;
};
