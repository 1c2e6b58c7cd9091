/*
 * Drops pickups one after another once the game has started. isGenerated works as a lock: the
 * routine holds it through its wait, so Update cannot start a second one meanwhile.
 */
#include "ship/PowerUpsSpawner.h"

#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "platform/core/random.h"
#include "run/Manager.h"

namespace {

constexpr float kPeriod = 10;            // seconds of game time between pickups
constexpr float kBossFightReach = 2.5f;  // how far from the middle a boss-fight Bullet may come

}  // namespace

void PowerUpsSpawner::Update() {
  if (Manager::isGameStarted && !isGenerated) StartRoutine(GenerateRandPowUp());
}

Routine PowerUpsSpawner::GenerateRandPowUp() {
  isGenerated = true;
  co_await Wait(kPeriod);
  // Read after the wait, so a boss fight that began during it already decides this drop.
  const bool bossFight = onlySpawnBullet;
  const Vector2 at{bossFight ? Random::Range(-kBossFightReach, kBossFightReach) : transform().position().x,
                   transform().position().y};
  if (!ranPowerUp.empty()) {
    const size_t pick = bossFight
                            ? kBulletPickup
                            : static_cast<size_t>(Random::Range(0, static_cast<int>(ranPowerUp.size())));
    // In a boss fight the pick is the fixed index 4. A list with fewer than five entries then
    // drops nothing, and the next wait begins.
    if (pick < ranPowerUp.size()) {
      GameObject& copy = Instantiate(ranPowerUp[pick], at, 0, &transform());
      if (auto* body = copy.GetComponent<Rigidbody2D>()) body->velocity = {0, -Manager::speed};
    }
  }
  isGenerated = false;
}
