#include "ship/CoinsSet.h"

#include "platform/core/game_object.h"
#include "run/Manager.h"

void CoinsSet::Start() {
  // A body is carried by its parent as well as by its own velocity. A group brought in by an
  // obstacle leaves it, so that it falls at the world's speed and no faster, and for its own time.
  transform().SetParent(nullptr);
  myRig = GetComponent<Rigidbody2D>();
  if (myRig) myRig->velocity = {0, -Manager::speed};
  StartRoutine(DestroyAfterPeriod(kLifetime));
}

void CoinsSet::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}

Routine CoinsSet::DestroyAfterPeriod(float seconds) {
  co_await Wait(seconds);
  Destroy(gameObject());
}
