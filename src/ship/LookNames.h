#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/color.h"

// The names under which the shop stores the chosen ship skin and trail, and where each one sits in
// the lists of looks. A name outside the tables has no place; each reader says so in its own words.

inline std::optional<int> SkinIndex(std::string_view name) {
  constexpr std::array<std::string_view, 8> kSkins{"default", "skin1", "skin2", "skin3",
                                                   "skin4",   "skin5", "skin6", "skin7"};
  for (size_t i = 0; i < kSkins.size(); ++i) {
    if (kSkins[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

struct TrailPlace {
  int index;       // in the list of trail materials
  int widthEntry;  // in the list of widths: 0 thin, 1 wide
};

inline std::optional<TrailPlace> TrailIndex(std::string_view name) {
  struct Row {
    std::string_view name;
    TrailPlace place;
  };
  constexpr std::array<Row, 5> kTrails{{
      {"default", {0, 0}},
      {"skin1", {1, 0}},
      {"skin2", {2, 1}},
      {"skin3", {3, 1}},
      {"skin4", {4, 1}},
  }};
  for (const Row& row : kTrails) {
    if (row.name == name) return row.place;
  }
  return std::nullopt;
}

// The ship's two colours when nothing is stored.
inline constexpr std::string_view kDefaultPrimaryColor = "FD0D4EFF";
inline constexpr std::string_view kDefaultSecondaryColor = "ECECECFF";

// The colour stored under a key (a code RRGGBBAA). The shop stores only codes it can show; anything
// else found there reads as the key's default rather than as an invisible ship.
Color StoredColor(std::string_view key, std::string_view defaultCode);
