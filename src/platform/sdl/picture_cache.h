#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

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
// picture whose root says data-raster-limit="N" is never rasterised above N pixels a side.
class PictureCache {
 public:
  // With findShapes, each raster's shape is looked into (see ShapeOf).
  explicit PictureCache(TextureAtlas& atlas, bool findShapes = false)
      : atlas_(atlas), findShapes_(findShapes) {}

  // The picture rasterised for drawing at about this many pixels; null when it cannot be had.
  // A missing or unreadable picture is logged once by name and then quietly draws nothing.
  // `site` (the drawing component) holds the raster's size while the drawing grows or shrinks.
  const AtlasRegion* Get(const std::string& name, float pixelWidth, float pixelHeight,
                         const void* site = nullptr);
  // Before each frame's drawing: the longest side of the game area, in pixels.
  void NextFrame(float largestSide) {
    largestSide_ = largestSide;
    hold_.NextFrame(largestSide);
  }
  // The picture's own size in its units (for keeping its proportions); null when it cannot be had.
  const Vector2* NaturalSize(const std::string& name);
  // What is known of the shape of a raster that Get handed out, if anything.
  const PictureShape* ShapeOf(const AtlasRegion* raster) const {
    const auto it = shapes_.find(raster);
    return it == shapes_.end() ? nullptr : &it->second;
  }

 private:
  struct Source {
    std::string svg;
    Vector2 size;
    float rasterLimit = 0;  // the root's data-raster-limit: at most this many pixels a side
    bool usable = false;
  };
  const Source& Load(const std::string& name);
  struct Raster {
    AtlasRegion region;
    PictureShape shape;
  };
  std::optional<Raster> Rasterise(const Source& source, int longestSide);

  // A raster this much bigger than asked still looks sharp when scaled down, and saves a new one
  // while something grows or shrinks on screen.
  static constexpr float kReuseLargerBy = 1.25f;

  TextureAtlas& atlas_;
  bool findShapes_;
  SizeHold hold_;
  float largestSide_ = 4096;
  int generation_ = 0;
  std::unordered_map<std::string, Source> sources_;
  std::map<std::pair<std::string, int>, AtlasRegion> rasters_;   // by name and longest side in pixels
  std::unordered_map<const AtlasRegion*, PictureShape> shapes_;  // of the rasters that have one
};
