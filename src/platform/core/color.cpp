/*
 * Converts colours to and from hex text and measures how far apart two of them are in brightness.
 * Parsing maps each pair of digits to a channel from 0 to 1, and writing rounds it back to the
 * same byte. The contrast functions first turn stored channels into linear light, since the
 * luminance weights apply to light.
 */
#include "platform/core/color.h"

#include <algorithm>
#include <cmath>

namespace {

// From the stored (sRGB) value of a channel to the light it stands for.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float component) {
  // Clamping keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128 and is
  // written "80".
  return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "FD" is 15 * 16 + 13 = 253, so the channel is about 0.992.
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
  const auto parsed = ParseHtmlString(text);
  if (parsed) out = *parsed;
  return parsed.has_value();
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (float component : {c.r, c.g, c.b, c.a}) {
    const int byte = ToByte(component);
    out += kDigits[byte / 16];
    out += kDigits[byte % 16];
  }
  return out;
}

float RelativeLuminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
