#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/draw.h"

// The ship's two colours, chosen on the shop's two colour panels. Each colour button is named by
// its colour code and its first child is its selection mark.
class ColorChanger : public Component {
 public:
  Ref<SpriteRenderer> playerPrimColSprite;
  Ref<SpriteRenderer> playerSecColSprite;
  Ref<GameObject> primColorPanel;
  Ref<GameObject> seconColorPanel;
  Ref<GameObject> primSelectedBtn;
  Ref<GameObject> seconSelectedBtn;
  Color primColSaved;
  Color secoColSaved;

  void Start() override;
  void CheckCorrectColors();
  void PutSelectedImgToRightPlace();
  void ChangePrimaryColor(bool isClicked);
  void ChangeSecondaryColor(bool isClicked);
};
