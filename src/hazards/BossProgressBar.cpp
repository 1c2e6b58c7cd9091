/*
 * Keeps a boss's health and shows it as the filled fraction of the bar.
 */
#include "hazards/BossProgressBar.h"

void BossProgressBar::Awake() {
  healthPoints = totalHealthPoint;
  if (progressBarValue) progressBarValue->fillAmount = 1;
}

// A hit of 10 on full health leaves the bar at 0.9. Hits after the health ran out return true
// again, so the caller must cope with repeats.
bool BossProgressBar::decreaseHealthPoints(float amount) {
  healthPoints -= amount;
  if (healthPoints > 0) {
    if (progressBarValue) progressBarValue->fillAmount = healthPoints / totalHealthPoint;
    return false;
  }
  if (progressBarValue) progressBarValue->fillAmount = 0;
  return true;
}
