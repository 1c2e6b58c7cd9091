#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ui.h"

// One numbered box of an answer row, tagged "blockNumber" for the ship.
class Box : public Component {
 public:
  static constexpr float kNumberHeightOfCell = 0.42f;

  int myNumber = 0;
  Color myColor = Color::White();
  Ref<Image> img;
  Ref<Image> eyeImg;  // the Eye power-up's marker, hidden until then
  Ref<Label> label;

  void Start() override;
};
