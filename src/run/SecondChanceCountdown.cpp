#include "run/SecondChanceCountdown.h"

#include <cmath>
#include <string>

#include "platform/loop.h"
#include "run/Manager.h"

void SecondChanceCountdown::OnEnable() {
  remaining_ = kSeconds;
  done_ = false;
  if (label) label->text = std::to_string(static_cast<int>(kSeconds));
}

void SecondChanceCountdown::Update() {
  if (done_) return;
  remaining_ -= Time::deltaTime();
  if (label) label->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
  if (remaining_ > 0) return;
  done_ = true;
  if (manager && manager->isLost) manager->Lose_After_Second_Chance();
}
