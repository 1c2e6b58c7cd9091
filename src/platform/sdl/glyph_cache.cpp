/*
 * Turns characters into atlas pictures on demand and remembers the result per face, pixel size and
 * codepoint. Open must come first, because it loads the font bytes that fonts of either face and
 * any size are later opened from. Get looks for a stored glyph, and on a miss opens the font if
 * needed, rasterises the character and puts its inked part into the atlas. A change in the atlas
 * generation empties both the glyph and font maps.
 */
#include "platform/sdl/glyph_cache.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/os/log.h"

namespace {

constexpr const char* kFontFiles[] = {"LeagueSpartan-Bold.otf", "LeagueSpartan-SemiBold.otf"};

size_t FaceIndex(FontFace face) { return face == FontFace::Bold ? 0 : 1; }

uint64_t GlyphKey(FontFace face, int pixelSize, char32_t codepoint) {
  // Codepoints need 21 bits, so they fit below the size at bit 24, and the face starts at bit 48:
  // SemiBold, 32, 'A' gives 0x0001000020000041.
  return (static_cast<uint64_t>(FaceIndex(face)) << 48) | (static_cast<uint64_t>(pixelSize) << 24) |
         codepoint;
}

// The smallest rectangle holding every visible texel.
SDL_Rect InkBounds(const SDL_Surface* surface) {
  // The bounds start inside out, so right is still -1 after the scan if no texel was visible.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

bool GlyphCache::Open(const std::filesystem::path& fontsDir, std::string& error) {
  for (const FontFace face : {FontFace::Bold, FontFace::SemiBold}) {
    const auto path = fontsDir / kFontFiles[FaceIndex(face)];
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    fontBytes_[FaceIndex(face)] = bytes.str();
    if (fontBytes_[FaceIndex(face)].empty()) {
      error = "missing font " + path.string();
      return false;
    }
    // Opening one size proves the bytes parse as a font; it stays in fonts_ for later use.
    if (!FontAt(face, 16)) {
      error = "unreadable font " + path.string() + ": " + TTF_GetError();
      return false;
    }
  }
  return true;
}

// Fonts are closed here, before the members go, because they still read from fontBytes_.
GlyphCache::~GlyphCache() { CloseFonts(); }

void GlyphCache::CloseFonts() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

TTF_Font* GlyphCache::FontAt(FontFace face, int pixelSize) {
  const auto key = std::make_pair(face, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& bytes = fontBytes_[FaceIndex(face)];
  // SDL does not copy this memory, so the bytes must stay unchanged while the font is open.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
  if (font) fonts_.emplace(key, font);
  return font;
}

FontMetrics GlyphCache::Metrics(FontFace face, int pixelSize) {
  TTF_Font* font = FontAt(face, pixelSize);
  if (!font) return {};
  // SDL_ttf gives the descent as negative below the baseline, hence the sign change.
  return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

Glyph GlyphCache::Rasterise(TTF_Font* font, char32_t codepoint) {
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) return glyph;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, {255, 255, 255, 255});
  if (!surface) return glyph;
  // SDL_ttf widens the glyph's surface to the left for a negative bearing and upwards for ink
  // above the ascent; otherwise its upper left is the pen at the top of the line.
  const int surfaceLeft = std::min(0, minX);
  // With ascent 20 and maxY 24 the surface starts at -24; ink found 3 rows down then gives offsetY
  // -21.
  const int surfaceTop = -std::max(TTF_FontAscent(font), maxY);
  const SDL_Rect ink = InkBounds(surface);
  if (ink.w > 0) {
    glyph.region = atlas_.Add(surface, ink);
    glyph.offsetX = surfaceLeft + ink.x;
    glyph.offsetY = surfaceTop + ink.y;
  }
  SDL_FreeSurface(surface);
  return glyph;
}

const Glyph& GlyphCache::Get(FontFace face, int pixelSize, char32_t codepoint) {
  if (atlas_.generation() != generation_) {
    // The atlas started over: so do the fonts, which would otherwise pile up one per size ever used.
    glyphs_.clear();
    CloseFonts();
    generation_ = atlas_.generation();
  }
  const uint64_t key = GlyphKey(face, pixelSize, codepoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  TTF_Font* font = FontAt(face, pixelSize);
  // The empty glyph is stored too, so a failed font is not retried for this key until the maps are
  // emptied.
  if (!font) return glyphs_.emplace(key, Glyph{}).first->second;
  // A character the face has no picture of shows as a question mark, one for each.
  const char32_t drawn = TTF_GlyphIsProvided32(font, codepoint) ? codepoint : U'?';
  return glyphs_.emplace(key, Rasterise(font, drawn)).first->second;
}
