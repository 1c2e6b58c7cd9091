#include "menu/SkinPicker.h"

#include <array>
#include <string_view>

#include "platform/log.h"
#include "platform/prefs.h"
#include "run/Keys.h"

namespace {

// Skin names as the shop's select buttons pass them; the position is the skin index.
constexpr std::array<std::string_view, 8> kSkinNames = {"default", "skin1", "skin2", "skin3",
                                                        "skin4",   "skin5", "skin6", "skin7"};

size_t SkinIndex(std::string_view skinName) {
  for (size_t i = 0; i < kSkinNames.size(); ++i) {
    if (kSkinNames[i] == skinName) return i;
  }
  Debug::Log("Skin not registred Yet");
  return 0;
}

}  // namespace

void SkinPicker::Start() { ChangeSkinSample(PlayerPrefs::GetString(Keys::SHIP_SKIN_SELECTED, "default")); }

void SkinPicker::ChangeSkinSample(const std::string& skinName) {
  if (selectedSkinShowerImg) selectedSkinShowerImg->SetEnabled(false);
  const size_t i = SkinIndex(skinName);
  playerSamplePart1Sprite->sprite = part1Sprites[i];
  playerSamplePart2Sprite->sprite = part2Sprites[i];
  playerSampleuntoutchAbleSprites->sprite = untoutchAbleSprites[i];
  selectedImgs[i]->SetEnabled(true);
  selectedSkinShowerImg = selectedImgs[i];
}

void SkinPicker::SelectSkin(const std::string& skinName) {
  ChangeSkinSample(skinName);
  PlayerPrefs::SetString(Keys::SHIP_SKIN_SELECTED, skinName);
}
