#pragma once

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/sdl/texture_atlas.h"

enum class FontFace { Bold, SemiBold };

// One character at one size: where its picture sits relative to the pen on the baseline.
struct Glyph {
  std::optional<AtlasRegion> region;  // none for blanks
  int offsetX = 0, offsetY = 0;       // the picture's upper left, from the pen (pixels, y down)
  int advance = 0;
};

struct FontMetrics {
  int ascent = 0;   // above the baseline
  int descent = 0;  // below the baseline, positive
  int lineSkip = 0;
};

// The League Spartan faces at the pixel sizes asked for, glyph by glyph into the atlas.
class GlyphCache {
 public:
  explicit GlyphCache(TextureAtlas& atlas) : atlas_(atlas) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Reads both faces; false (with the reason in error) when one cannot be read: the game needs both.
  bool Open(const std::filesystem::path& fontsDir, std::string& error);

  const Glyph& Get(FontFace face, int pixelSize, char32_t codepoint);
  FontMetrics Metrics(FontFace face, int pixelSize);

 private:
  TTF_Font* FontAt(FontFace face, int pixelSize);
  void CloseFonts();
  Glyph Rasterise(TTF_Font* font, char32_t codepoint);

  TextureAtlas& atlas_;
  int generation_ = 0;
  std::string fontBytes_[2];  // the faces' files, read once; fonts at each size read from here
  std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};
