#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ui.h"

// One power-up bar of the in-run display: shows the power-up's picture and drains in game time.
class PowerUpPanelManager : public Component {
 public:
  Color HighProgBarAmountColor{0.18f, 0.9f, 0.65f, 1};
  Color middleProgBarAmountColor{1, 0.8f, 0.1f, 1};
  Color lowProgBarAmountColor{1, 0.2f, 0.3f, 1};
  Ref<Image> powerUpImg;
  Ref<Image> powerUpProgressBar;
  std::string powerUpName;
  float realTimer = 0;
  float duration = 0;
  bool progBarEmpty = false;  // true while the bar runs

  void startProgressBar(const std::string& name, float seconds);
  void FixedUpdate() override;
};
