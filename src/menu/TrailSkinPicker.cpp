/*
 * Shows a trail on the preview and remembers the choice. The same index picks the look and its
 * mark, so trailsMat and selectedImgs must keep the same order.
 */
#include "menu/TrailSkinPicker.h"

#include <optional>

#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "ship/LookNames.h"

void TrailSkinPicker::Start() {
  ChangeSkinSample(PlayerPrefs::GetString(Keys::TRAIL_SKIN_SELECTED, "default"));
}

void TrailSkinPicker::ChangeSkinSample(const std::string& skinName) {
  if (selectedSkinShowerImg) selectedSkinShowerImg->SetEnabled(false);
  const std::optional<size_t> found = TrailIndex(trailsMat, skinName);
  if (!found) Debug::Log("Skin not registred Yet");
  // An unknown name falls back to the first trail.
  const size_t index = found.value_or(0);
  trailRend->material = trailsMat[index].material;
  // The width is looked up in two steps: the look holds a position in the thickness table, not a
  // width.
  trailRend->widthMultiplier = skinThicknessLevel[static_cast<size_t>(trailsMat[index].widthEntry)];
  selectedImgs[index]->SetEnabled(true);
  selectedSkinShowerImg = selectedImgs[index];
}

void TrailSkinPicker::SelectSkin(const std::string& skinName) {
  ChangeSkinSample(skinName);
  PlayerPrefs::SetString(Keys::TRAIL_SKIN_SELECTED, skinName);
}
