#pragma once

#include "platform/core/component.h"
#include "platform/core/ui.h"

// A boss's health bar: its own scene object, shown once the boss has arrived.
class BossProgressBar : public Component {
 public:
  static constexpr float totalHealthPoint = 100;

  Ref<Image> progressBarValue;
  float healthPoints = totalHealthPoint;

  // Its scene object is hidden until the boss arrives, so this runs when it is first shown,
  // before any bullet can reach the boss.
  void Awake() override;
  // True once the health is exhausted.
  bool decreaseHealthPoints(float amount);
};
