/*
 * Resets its body's velocity from the shared run speed each physics step.
 */
#include "hazards/planetObstacle.h"

#include "run/Manager.h"

void planetObstacle::Start() { myRig = GetComponent<Rigidbody2D>(); }

void planetObstacle::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}
