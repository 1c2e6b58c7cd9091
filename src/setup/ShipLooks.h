#pragma once

#include <vector>

#include "platform/core/draw.h"
#include "ship/LookNames.h"

// The ship's looks, shared by the run's ship and the shop's preview. The skins are in the order of
// the name table (ship/LookNames.h), 0 to 7; the trails are the shop's, in its list's order.
namespace ship_looks {

// The three layers of each skin: the part tinted with the primary colour, the part tinted with the
// secondary colour, and the details that are never tinted.
std::vector<Sprite> Part1Sprites();
std::vector<Sprite> Part2Sprites();
std::vector<Sprite> UntouchableSprites();

// Each trail the shop sells, with the picture, tint and width its line gives it.
std::vector<TrailLook> TrailLooks();
// The trail's width multipliers for a ship drawn this size: entry 0 thin, entry 1 wide.
std::vector<float> TrailWidths(float shipSize);

}  // namespace ship_looks
