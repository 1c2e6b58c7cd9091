/*
 * Moves onto the ship once, at its start, and does not follow it.
 */
#include "hazards/ElectricChocObstacle.h"

#include "platform/core/game_object.h"

void ElectricChocObstacle::Start() {
  playerPos = FindWithTag("Player");
  if (playerPos) transform().SetPosition(playerPos->transform().position());
}
