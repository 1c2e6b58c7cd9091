#pragma once

#include <optional>
#include <string>
#include <string_view>

// An RGBA colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// How readable one colour is on another: the ratio of their relative luminances (each + 0.05), from
// 1 (the same) to 21 (black on white), as in the usual accessibility guidance for text.
float RelativeLuminance(Color c);
float ContrastRatio(Color a, Color b);
// Each channel scaled, alpha kept: a picture drawn with a tint.
constexpr Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

class ColorUtility {
 public:
  // Accepts "#RRGGBB" and "#RRGGBBAA" (hex digits of either case); anything else is not a colour.
  static std::optional<Color> ParseHtmlString(std::string_view text);
  static bool TryParseHtmlString(std::string_view text, Color& out);
  // Eight upper-case hex digits without '#', as colours are stored ("FD0D4EFF").
  static std::string ToHtmlStringRGBA(Color c);
};
