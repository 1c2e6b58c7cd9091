#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/ui.h"

class UIManager;

// One card of the shop: its name and price, buying it, and its owned look once bought.
class SkinShower : public Component {
 public:
  // The card owned from the start: the scene gives it its owned look, and Start leaves it alone.
  static constexpr std::string_view kStartingCard = "Rocket";

  int32_t skinPrice = 0;
  std::string skinName;
  Ref<Label> skinNameTxt;
  Ref<Label> skinPriceTxt;
  Ref<UIManager> uiManagerScript;
  Ref<GameObject> selectSkinImg;
  Ref<GameObject> selectSkinBtn;
  Ref<GameObject> BuySkinBtn;
  Ref<Image> coin_diamondImg;
  Sprite diamondSprite;
  bool isSkinTrail = false;
  bool isPriceDiamond = false;
  std::string skinOwned;

  void Start() override;
  void LoadSkinOwnerShip();
  void BuySkin();
};
