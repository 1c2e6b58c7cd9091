/*
 * Drains a bar from full to empty in fixed steps and then destroys its object. Starting it again
 * while it runs refills it, which is how a repeated pickup renews its bar.
 */
#include "ship/PowerUpPanelManager.h"

#include "platform/core/game_object.h"
#include "platform/core/loop.h"

void PowerUpPanelManager::startProgressBar(const std::string& name, float seconds) {
  powerUpName = name;
  duration = seconds;
  realTimer = 0;
  progBarEmpty = true;
}

void PowerUpPanelManager::FixedUpdate() {
  if (!progBarEmpty) return;
  if (realTimer < duration) {
    realTimer += Time::fixedDeltaTime();
    const float r = 1 - realTimer / duration;
    if (!powerUpProgressBar) return;
    powerUpProgressBar->fillAmount = r;
    Color tint = HighProgBarAmountColor;
    if (r < 0.5f) tint = middleProgBarAmountColor;
    // Runs after the wider test and overrides it: 0.4 gives the middle colour, 0.2 the low one.
    if (r < 0.25f) tint = lowProgBarAmountColor;
    powerUpProgressBar->color = tint;
  } else {
    progBarEmpty = false;
    Destroy(gameObject());
  }
}
