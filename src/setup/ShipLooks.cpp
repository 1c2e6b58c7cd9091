/*
 * Builds the skins' sprite lists from one naming pattern and filters the trails out of the shop's
 * list.
 */
#include "setup/ShipLooks.h"

#include <string>

#include "setup/MenuCatalogue.h"

namespace ship_looks {

namespace {

constexpr int kSkinCount = 8;

// Skin 0 is the plain ship ("ship_primary"); skin i is "ship{i}_primary", and so on.
std::vector<Sprite> Layer(const std::string& part) {
  std::vector<Sprite> sprites;
  // For "details" this gives "ship_details", then "ship1_details" up to "ship7_details".
  for (int i = 0; i < kSkinCount; ++i)
    sprites.push_back({"ship" + (i == 0 ? std::string() : std::to_string(i)) + "_" + part});
  return sprites;
}

}  // namespace

std::vector<Sprite> Part1Sprites() { return Layer("primary"); }
std::vector<Sprite> Part2Sprites() { return Layer("secondary"); }
std::vector<Sprite> UntouchableSprites() { return Layer("details"); }

std::vector<TrailLook> TrailLooks() {
  std::vector<TrailLook> looks;
  for (const menu::ShopItem& item : menu::ReadShop()) {
    // Other items are skipped, so an index here counts trails, not shop lines.
    if (item.isTrail) looks.push_back({item.name, item.look, item.widthEntry});
  }
  return looks;
}

// Both widths scale with the ship, keeping the trail's proportions.
std::vector<float> TrailWidths(float shipSize) { return {shipSize * 0.42f, shipSize * 0.7f}; }

}  // namespace ship_looks
