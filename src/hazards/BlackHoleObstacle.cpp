/*
 * Turns on one random arrangement at the start, if there is one to pick, then resets the fall to
 * the current scroll speed on every physics step.
 */
#include "hazards/BlackHoleObstacle.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "run/Manager.h"

void BlackHoleObstacle::Start() {
  myRig = GetComponent<Rigidbody2D>();
  if (blackHoleSets.empty()) return;
  const Ref<GameObject>& set =
      blackHoleSets[static_cast<size_t>(Random::Range(0, static_cast<int>(blackHoleSets.size())))];
  if (set) set->SetActive(true);
}

void BlackHoleObstacle::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}
