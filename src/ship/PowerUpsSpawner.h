#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"

// Sends a power-up pickup down every ten seconds of game time; during a boss fight only the Bullet,
// at a random place across the view.
class PowerUpsSpawner : public Component {
 public:
  static constexpr size_t kBulletPickup = 4;  // where the Bullet pickup sits in ranPowerUp

  std::vector<Template> ranPowerUp;
  bool onlySpawnBullet = false;
  bool isGenerated = false;

  void Update() override;

 private:
  Routine GenerateRandPowUp();
};
