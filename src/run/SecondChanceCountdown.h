#pragma once

#include "platform/core/component.h"
#include "platform/core/ui.h"

class Manager;

// On the second-chance panel: a player who walks away still reaches the run summary once the
// countdown, in game time, runs out.
class SecondChanceCountdown : public Component {
 public:
  static constexpr float kSeconds = 5;

  Ref<Manager> manager;
  Ref<Label> label;

  void OnEnable() override;
  void Update() override;

 private:
  float remaining_ = kSeconds;
  bool done_ = false;
};
