#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/ui.h"

class UIManager;

// One power-up's upgrade: its level marks, the price of the next level and the buy button.
class PowUpUpgradePanel : public Component {
 public:
  int16_t currentLevel = 0;
  Ref<Label> priceTxt;
  Ref<Image> coinImg;
  std::vector<Ref<Image>> imgLevels;  // one mark per level: their number is the top level
  std::string powUpName;
  Sprite maxLevelSprite;
  Ref<Button> buyBtn;
  Ref<UIManager> uiManagerScript;
  int32_t priceAmount = 0;

  void Start() override;
  void UpdatePriceAndLvl();
  void CheckIfMaxLevel();
  void BuyUpgrade();
};
