#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/draw.h"

// The names under which the shop stores the chosen ship skin and trail, and where each one sits in
// the lists of looks. A name outside them has no place; each reader says so in its own words.

inline std::optional<int> SkinIndex(std::string_view name) {
  constexpr std::array<std::string_view, 8> kSkins{"default", "skin1", "skin2", "skin3",
                                                   "skin4",   "skin5", "skin6", "skin7"};
  for (size_t i = 0; i < kSkins.size(); ++i) {
    if (kSkins[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

// A trail the shop sells: the name stored when it is chosen, and how the ship wears it.
struct TrailLook {
  std::string name;
  Material material;
  int widthEntry = 0;  // in the list of widths: 0 thin, 1 wide
};

// Where the trail of that name sits among the looks.
inline std::optional<size_t> TrailIndex(const std::vector<TrailLook>& looks, std::string_view name) {
  for (size_t i = 0; i < looks.size(); ++i) {
    if (looks[i].name == name) return i;
  }
  return std::nullopt;
}

// The ship's two colours when nothing is stored.
inline constexpr std::string_view kDefaultPrimaryColor = "FD0D4EFF";
inline constexpr std::string_view kDefaultSecondaryColor = "ECECECFF";

// The colour stored under a key (a code RRGGBBAA). The shop stores only codes it can show; anything
// else found there reads as the key's default rather than as an invisible ship.
Color StoredColor(std::string_view key, std::string_view defaultCode);
