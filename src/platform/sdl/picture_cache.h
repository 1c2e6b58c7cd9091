#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/geometry.h"
#include "platform/sdl/texture_atlas.h"

// The game's SVG art in the atlas, rasterised at the size the screen needs it (in buckets).
class PictureCache {
 public:
  explicit PictureCache(TextureAtlas& atlas) : atlas_(atlas) {}

  // The picture rasterised for drawing at about this many pixels; null when it cannot be had.
  // A missing or unreadable picture is logged once by name and then quietly draws nothing.
  const AtlasRegion* Get(const std::string& name, float pixelWidth, float pixelHeight);
  // The picture's own size in its units (for keeping its proportions); null when it cannot be had.
  const Vector2* NaturalSize(const std::string& name);

 private:
  struct Source {
    std::string svg;
    Vector2 size;
    bool usable = false;
  };
  const Source& Load(const std::string& name);
  std::optional<AtlasRegion> Rasterise(const Source& source, int longestSide);

  TextureAtlas& atlas_;
  int generation_ = 0;
  std::unordered_map<std::string, Source> sources_;
  std::map<std::pair<std::string, int>, AtlasRegion> rasters_;  // by name and longest side in pixels
};
