#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/ui.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/size_hold.h"

struct PlacedGlyph {
  AtlasRegion region;
  float x = 0, y = 0, width = 0, height = 0;  // pixels from the text's anchor, y down
  std::optional<Color> color;                 // none: the label's own colour
};

// Labels laid out into glyph rectangles, kept while their text and size stay the same.
class TextLayouts {
 public:
  TextLayouts(GlyphCache& glyphs, const TextureAtlas& atlas) : glyphs_(glyphs), atlas_(atlas) {}

  // The glyphs of a label's text relative to its anchor: horizontally the left end, middle or right
  // end of each line (by alignment), vertically the middle of all lines. Pixel-exact at whole sizes.
  // Lines longer than `wrapWidth` pixels (when above 0) break at their last space before it.
  // `site` (the label) holds the glyphs' size while the label grows or shrinks.
  const std::vector<PlacedGlyph>& Layout(const std::string& text, FontFace face, TextAlign alignment,
                                         float fontSize, float pixelsPerUnit, float wrapWidth = 0,
                                         const void* site = nullptr);
  // Before each frame's drawing, given the game area's longest side in pixels: forgets the layouts
  // that were not asked for in a while.
  void NextFrame(float largestSide);

 private:
  struct Key {
    std::string text;
    FontFace face;
    TextAlign alignment;
    float fontSize, pixelsPerUnit;
    float rasterScale;  // the glyphs' rasterised size over the drawn one
    float wrapWidth;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    std::vector<PlacedGlyph> glyphs;
    unsigned long lastUsed = 0;
  };
  std::vector<PlacedGlyph> Build(const Key& key);

  GlyphCache& glyphs_;
  const TextureAtlas& atlas_;
  SizeHold hold_;
  int generation_ = 0;
  unsigned long frame_ = 0;
  std::unordered_map<Key, Entry, KeyHash> layouts_;
};
