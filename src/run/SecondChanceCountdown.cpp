#include "run/SecondChanceCountdown.h"

#include <cmath>
#include <string>

#include "platform/core/loop.h"
#include "run/Manager.h"

// The panel comes once a run; hiding it for the crash picture must not wind the clock back.
void SecondChanceCountdown::OnEnable() {
  if (label) label->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void SecondChanceCountdown::Update() {
  if (done_) return;
  remaining_ -= Time::deltaTime();
  if (label) label->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
  if (remaining_ > 0) return;
  done_ = true;
  if (manager && manager->isLost) manager->Lose_After_Second_Chance();
}
