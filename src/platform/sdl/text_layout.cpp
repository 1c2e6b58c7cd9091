/*
 * Turns a label's rich text into glyph rectangles placed around its anchor and caches the result.
 * Layout makes a key of the text and sizes and calls Build only for a key it does not hold; Build
 * wraps the lines first and aligns them once their widths are final. Cached glyphs hold atlas
 * regions, so a new atlas generation empties the cache.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "platform/core/richtext.h"
#include "platform/sdl/size_buckets.h"

namespace {

// Both the age limit and the time between sweeps: a layout last used at frame 120 survives the
// sweep at 240 (exactly 120 old) and goes at 360.
constexpr unsigned long kForgetAfterFrames = 120;

// The next code point of UTF-8 text; a broken sequence reads as one replacement character.
char32_t NextCodepoint(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  // Stepping past the lead byte before any return means even a broken one moves the caller's loop
  // on.
  ++i;
  if (extra < 0) return U'\uFFFD';
  // The mask keeps the lead's payload bits: for C3 A9, extra is 1, so 0xC3 & 0x1F = 3, and the
  // loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0; --extra, ++i) {
    // The offending byte is not consumed: the next call reads it as a lead, so a good character
    // after a cut-off one is kept.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  return cp;
}

struct LaidLine {
  std::vector<PlacedGlyph> glyphs;  // x from the line's start, y from its baseline
  float width = 0, ascent = 0, descent = 0, lineSkip = 0;

  // Takes the largest of each metric, so the tallest run on a line decides its height.
  void Fit(const FontMetrics& m, float scale) {
    ascent = std::max(ascent, static_cast<float>(m.ascent) * scale);
    descent = std::max(descent, static_cast<float>(m.descent) * scale);
    lineSkip = std::max(lineSkip, static_cast<float>(m.lineSkip) * scale);
  }
};

}  // namespace

size_t TextLayouts::KeyHash::operator()(const Key& key) const {
  size_t h = std::hash<std::string>()(key.text);
  for (size_t part : {static_cast<size_t>(key.face), static_cast<size_t>(key.alignment),
                      std::hash<float>()(key.fontSize), std::hash<float>()(key.pixelsPerUnit),
                      std::hash<float>()(key.rasterScale), std::hash<float>()(key.wrapWidth)}) {
    h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

std::vector<PlacedGlyph> TextLayouts::Build(const Key& key) {
  std::vector<LaidLine> lines;
  for (const TextLine& line : ParseRichText(key.text)) {
    lines.emplace_back();
    float pen = 0;
    // Where the line may break: after the latest space, the glyphs and pen from there on.
    size_t breakGlyph = 0;
    float breakPen = -1, breakWidth = 0;
    for (const TextRun& run : line) {
      // Glyphs come from the nearest rasterised size, scaled to the exact one.
      const float pixels = run.size.value_or(key.fontSize) * key.pixelsPerUnit;
      // A label shrunk from 40 to 20 pixels while its raster holds has rasterScale 2: bucket 40,
      // scale 0.5.
      const int bucket = FontPixelBucket(pixels * key.rasterScale);
      const float scale = pixels / static_cast<float>(bucket);
      lines.back().Fit(glyphs_.Metrics(key.face, bucket), scale);
      for (size_t i = 0; i < run.text.size();) {
        const char32_t cp = NextCodepoint(run.text, i);
        const Glyph& g = glyphs_.Get(key.face, bucket, cp);
        const float advance = static_cast<float>(g.advance) * scale;
        // With wrapWidth 100, breakPen 70 and pen 95, an advance of 10 breaks the line and pen
        // becomes 25. A space never starts a new line, and a word with no space before it runs
        // over the width.
        if (key.wrapWidth > 0 && cp != U' ' && pen + advance > key.wrapWidth && breakPen > 0) {
          // Too long: the words after the last space go down to a line of their own.
          LaidLine& full = lines.back();
          LaidLine next;
          // The current run was fitted to the full line only, so the new line must inherit its
          // metrics.
          next.ascent = full.ascent, next.descent = full.descent, next.lineSkip = full.lineSkip;
          for (size_t k = breakGlyph; k < full.glyphs.size(); ++k) {
            PlacedGlyph moved = full.glyphs[k];
            moved.x -= breakPen;
            next.glyphs.push_back(moved);
          }
          full.glyphs.resize(breakGlyph);
          full.width = breakWidth;
          pen -= breakPen;
          breakPen = -1;
          lines.push_back(std::move(next));
        }
        // Looked up again because a break has just added a line.
        LaidLine& laid = lines.back();
        if (g.region) {
          laid.glyphs.push_back({*g.region, pen + static_cast<float>(g.offsetX) * scale,
                                 static_cast<float>(g.offsetY) * scale,
                                 static_cast<float>(g.region->width) * scale,
                                 static_cast<float>(g.region->height) * scale, run.color});
        }
        if (cp == U' ' && key.wrapWidth > 0) {
          // The width before this space, so a line broken here is aligned without it.
          breakWidth = pen;
          breakGlyph = laid.glyphs.size();
          breakPen = pen + advance;
        }
        pen += advance;
      }
    }
    // A line without runs still needs a height: it takes the label's own font size.
    if (line.empty()) {
      const float pixels = key.fontSize * key.pixelsPerUnit;
      const int bucket = FontPixelBucket(pixels * key.rasterScale);
      lines.back().Fit(glyphs_.Metrics(key.face, bucket), pixels / static_cast<float>(bucket));
    }
    lines.back().width = pen;
  }

  float height = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Two lines with lineSkip 20, ascent 12 and descent 4 give 20 + 16 = 36, so top starts at -18
    // and the baselines fall at -6 and 14.
    height += i + 1 < lines.size() ? lines[i].lineSkip : lines[i].ascent + lines[i].descent;
  }
  // Whole-pixel line origins keep glyphs rasterised at their exact size sharp on screen.
  std::vector<PlacedGlyph> out;
  float top = -height / 2;
  for (const LaidLine& line : lines) {
    const float start = key.alignment == TextAlign::Left     ? 0
                        : key.alignment == TextAlign::Center ? -line.width / 2
                                                             : -line.width;
    const float x = std::round(start), baseline = std::round(top + line.ascent);
    for (PlacedGlyph g : line.glyphs) {
      g.x += x;
      g.y += baseline;
      out.push_back(g);
    }
    top += line.lineSkip;
  }
  return out;
}

const std::vector<PlacedGlyph>& TextLayouts::Layout(const std::string& text, FontFace face,
                                                    TextAlign alignment, float fontSize, float pixelsPerUnit,
                                                    float wrapWidth, const void* site) {
  if (atlas_.generation() != generation_) {
    layouts_.clear();
    generation_ = atlas_.generation();
  }
  const float asked = fontSize * pixelsPerUnit;
  const float rasterScale = site ? hold_.Pixels(site, asked) / asked : 1;
  Key key{text, face, alignment, fontSize, pixelsPerUnit, rasterScale, wrapWidth};
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    auto glyphs = Build(key);
    it = layouts_.emplace(std::move(key), Entry{std::move(glyphs), frame_}).first;
  }
  it->second.lastUsed = frame_;
  // The reference survives later insertions, as unordered_map does not move its elements, but not
  // a clear or the sweep that drops its entry.
  return it->second.glyphs;
}

void TextLayouts::NextFrame(float largestSide) {
  // Runs every frame, ahead of the early return below, because the size hold counts frames itself.
  hold_.NextFrame(largestSide);
  ++frame_;
  if (frame_ % kForgetAfterFrames != 0) return;
  std::erase_if(layouts_,
                [&](const auto& entry) { return frame_ - entry.second.lastUsed > kForgetAfterFrames; });
}
