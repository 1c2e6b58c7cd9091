#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

// A stretch of label text in one style. No colour or size means the label's own.
struct TextRun {
  std::string text;
  std::optional<Color> color;
  std::optional<float> size;  // interface units, like Label::fontSize

  bool operator==(const TextRun&) const = default;
};

// One line of a label, its runs from left to right (none for an empty line).
using TextLine = std::vector<TextRun>;

// Splits label text at its line breaks and its markup: <color=#RRGGBB[AA]>..</color> and
// <size=N>..</size>, nested in any order; a closer ends the innermost open tag of its kind and
// tags left open run to the end. Markup that does not parse stays as visible text, so a typo
// shows on screen instead of swallowing words. Always at least one line.
std::vector<TextLine> ParseRichText(std::string_view text);
