#pragma once

#include <vector>

#include "platform/core/draw.h"

// The ship's looks, shared by the run's ship and the shop's preview. Each list is in the order of
// the name tables (ship/LookNames.h): skins 0 to 7, trails 0 to 4.
namespace ship_looks {

// The three layers of each skin: the part tinted with the primary colour, the part tinted with the
// secondary colour, and the details that are never tinted.
std::vector<Sprite> Part1Sprites();
std::vector<Sprite> Part2Sprites();
std::vector<Sprite> UntouchableSprites();

std::vector<Material> TrailMaterials();
// The trail's width multipliers for a ship drawn this size: entry 0 thin, entry 1 wide.
std::vector<float> TrailWidths(float shipSize);

}  // namespace ship_looks
