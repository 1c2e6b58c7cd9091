#include "setup/ShipLooks.h"

#include <string>

#include "setup/Look.h"

namespace ship_looks {

namespace {

constexpr int kSkinCount = 8;

// Skin 0 is the plain ship ("ship_primary"); skin i is "ship{i}_primary", and so on.
std::vector<Sprite> Layer(const std::string& part) {
  std::vector<Sprite> sprites;
  for (int i = 0; i < kSkinCount; ++i)
    sprites.push_back({"ship" + (i == 0 ? std::string() : std::to_string(i)) + "_" + part});
  return sprites;
}

}  // namespace

std::vector<Sprite> Part1Sprites() { return Layer("primary"); }
std::vector<Sprite> Part2Sprites() { return Layer("secondary"); }
std::vector<Sprite> UntouchableSprites() { return Layer("details"); }

std::vector<Material> TrailMaterials() {
  // The thin ones are white pictures that take their colour from the material; the wide ones are
  // painted in their own colours and only softened a little.
  constexpr Color kPainted = Color::White().WithAlpha(0.85f);
  return {
      {"trail", {"trail"}, look::kShipPrimary.WithAlpha(0.85f)},
      {"trail1", {"trail1"}, Color{0.31f, 0.84f, 1.0f, 0.7f}},
      {"trail2", {"trail2"}, kPainted},
      {"trail3", {"trail3"}, kPainted},
      {"trail4", {"trail4"}, kPainted},
  };
}

std::vector<float> TrailWidths(float shipSize) { return {shipSize * 0.42f, shipSize * 0.7f}; }

}  // namespace ship_looks
