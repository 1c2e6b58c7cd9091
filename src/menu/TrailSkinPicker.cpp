#include "menu/TrailSkinPicker.h"

#include <array>
#include <string_view>

#include "platform/log.h"
#include "platform/prefs.h"
#include "run/Keys.h"

namespace {

// Trail names as the shop's select buttons pass them, with the entry of skinThicknessLevel that
// each one's width comes from; the position is the trail index.
struct TrailName {
  std::string_view name;
  size_t widthEntry;
};
constexpr std::array<TrailName, 5> kTrailNames = {
    {{"default", 0}, {"skin1", 0}, {"skin2", 1}, {"skin3", 1}, {"skin4", 1}}};

struct TrailLook {
  size_t index;
  size_t widthEntry;
};

TrailLook TrailOf(std::string_view skinName) {
  for (size_t i = 0; i < kTrailNames.size(); ++i) {
    if (kTrailNames[i].name == skinName) return {i, kTrailNames[i].widthEntry};
  }
  Debug::Log("Skin not registred Yet");
  return {0, 0};
}

}  // namespace

void TrailSkinPicker::Start() {
  ChangeSkinSample(PlayerPrefs::GetString(Keys::TRAIL_SKIN_SELECTED, "default"));
}

void TrailSkinPicker::ChangeSkinSample(const std::string& skinName) {
  if (selectedSkinShowerImg) selectedSkinShowerImg->SetEnabled(false);
  const TrailLook look = TrailOf(skinName);
  trailRend->material = trailsMat[look.index];
  trailRend->widthMultiplier = skinThicknessLevel[look.widthEntry];
  selectedImgs[look.index]->SetEnabled(true);
  selectedSkinShowerImg = selectedImgs[look.index];
}

void TrailSkinPicker::SelectSkin(const std::string& skinName) {
  ChangeSkinSample(skinName);
  PlayerPrefs::SetString(Keys::TRAIL_SKIN_SELECTED, skinName);
}
