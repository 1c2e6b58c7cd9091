#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/ui.h"
#include "ship/LookNames.h"

// The chosen trail: shown on the preview's trail and stored for the run.
class TrailSkinPicker : public Component {
 public:
  std::vector<TrailLook> trailsMat;
  std::vector<Ref<Image>> selectedImgs;
  std::vector<float> skinThicknessLevel;
  Ref<TrailRenderer> trailRend;
  Ref<Image> selectedSkinShowerImg;

  void Start() override;
  void SelectSkin(const std::string& skinName);
  void ChangeSkinSample(const std::string& skinName);
};
