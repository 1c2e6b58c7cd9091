/*
 * Turns the marker's growing distance below the ship into score, measuring first in each physics
 * step and then setting the fall to the shared speed. The maximum and the last paid distance only
 * grow, so no distance is paid twice.
 */
#include "ship/PlayerDistanceScoreCalcul.h"

#include "platform/core/game_object.h"
#include "run/Manager.h"

void PlayerDistanceScoreCalcul::Start() { myRig = GetComponent<Rigidbody2D>(); }

void PlayerDistanceScoreCalcul::FixedUpdate() {
  if (!playerPos) return;
  CalculMaxDistance();
  if (myRig) myRig->velocity = {0, -Manager::speed};
}

void PlayerDistanceScoreCalcul::CalculMaxDistance() {
  const Vector2 ship = playerPos->transform().position();
  const Vector2 here = transform().position();
  if (here.y < ship.y) playerDistance = Distance(here, ship);
  if (playerDistance <= maxPlayerDistance) return;
  maxPlayerDistance = playerDistance;
  // Units skipped in one step are not paid later: only the whole distance reached counts.
  const int whole = static_cast<int>(playerDistance);
  // Going from 4.9 to 6.2 gives whole = 6 and a single point.
  if (whole > lastAddedDistance) {
    lastAddedDistance = whole;
    if (manager) manager->IncrementScoreForDistanc(1);
  }
}
