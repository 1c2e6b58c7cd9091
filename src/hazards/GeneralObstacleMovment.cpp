/*
 * Falls at the scroll speed and, if tagged for it, makes one random power-up at its start.
 */
#include "hazards/GeneralObstacleMovment.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "run/Manager.h"

void GeneralObstacleMovment::Start() {
  myRig = GetComponent<Rigidbody2D>();
  if (!gameObject().CompareTag("ObsContainsPowUp") || PowerUps.empty() || !powUpSpawnPos) return;
  const Template& pick = PowerUps[static_cast<size_t>(Random::Range(0, static_cast<int>(PowerUps.size())))];
  // As a child of the obstacle, the power-up moves along with it and is destroyed with it.
  Instantiate(pick, powUpSpawnPos->transform().position(), 0, &transform());
}

void GeneralObstacleMovment::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}
