#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/ui.h"

// The chosen ship skin: shown on the shop's ship preview and stored for the run.
class SkinPicker : public Component {
 public:
  std::vector<Sprite> part1Sprites, part2Sprites, untoutchAbleSprites;
  std::vector<Ref<Image>> selectedImgs;
  Ref<SpriteRenderer> playerSamplePart1Sprite, playerSamplePart2Sprite, playerSampleuntoutchAbleSprites;
  Ref<Image> selectedSkinShowerImg;

  void Start() override;
  void SelectSkin(const std::string& skinName);
  void ChangeSkinSample(const std::string& skinName);
};
