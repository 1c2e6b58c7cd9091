/*
 * Shows a ship skin on the preview and remembers the choice. The name is turned into one index
 * that picks from the three sprite lists and the marks alike, so all four must keep the same order
 * and length.
 */
#include "menu/SkinPicker.h"

#include <string_view>

#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "ship/LookNames.h"

namespace {

// An unknown name is logged and falls back to the first skin.
size_t IndexOf(std::string_view skinName) {
  if (const auto index = SkinIndex(skinName)) return static_cast<size_t>(*index);
  Debug::Log("Skin not registred Yet");
  return 0;
}

}  // namespace

void SkinPicker::Start() { ChangeSkinSample(PlayerPrefs::GetString(Keys::SHIP_SKIN_SELECTED, "default")); }

void SkinPicker::ChangeSkinSample(const std::string& skinName) {
  // Empty until a first skin has been shown.
  if (selectedSkinShowerImg) selectedSkinShowerImg->SetEnabled(false);
  const size_t i = IndexOf(skinName);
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
