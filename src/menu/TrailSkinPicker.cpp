#include "menu/TrailSkinPicker.h"

#include <string_view>

#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "ship/LookNames.h"

namespace {

TrailPlace PlaceOf(std::string_view skinName) {
  if (const auto place = TrailIndex(skinName)) return *place;
  Debug::Log("Skin not registred Yet");
  return {0, 0};
}

}  // namespace

void TrailSkinPicker::Start() {
  ChangeSkinSample(PlayerPrefs::GetString(Keys::TRAIL_SKIN_SELECTED, "default"));
}

void TrailSkinPicker::ChangeSkinSample(const std::string& skinName) {
  if (selectedSkinShowerImg) selectedSkinShowerImg->SetEnabled(false);
  const TrailPlace place = PlaceOf(skinName);
  const auto index = static_cast<size_t>(place.index);
  trailRend->material = trailsMat[index];
  trailRend->widthMultiplier = skinThicknessLevel[static_cast<size_t>(place.widthEntry)];
  selectedImgs[index]->SetEnabled(true);
  selectedSkinShowerImg = selectedImgs[index];
}

void TrailSkinPicker::SelectSkin(const std::string& skinName) {
  ChangeSkinSample(skinName);
  PlayerPrefs::SetString(Keys::TRAIL_SKIN_SELECTED, skinName);
}
