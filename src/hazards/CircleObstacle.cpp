/*
 * Shows the one arrangement that matches the respawner's current part count and one random set of
 * coins, then falls at the scroll speed.
 */
#include "hazards/CircleObstacle.h"

#include <algorithm>

#include "hazards/ObstacleRespawner.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "run/Manager.h"

namespace {

void Show(const Ref<GameObject>& o) {
  if (o) o->SetActive(true);
}

}  // namespace

void CircleObstacle::Start() {
  myRig = GetComponent<Rigidbody2D>();
  if (!circleSets.empty()) {
    const int last = static_cast<int>(circleSets.size());
    // With three sets, a count of 0 or 1 shows index 0, and 5 shows index 2.
    Show(circleSets[static_cast<size_t>(std::clamp(ObstacleRespawner::partsCountToEnable, 1, last) - 1)]);
  }
  if (!coinsSet.empty())
    Show(coinsSet[static_cast<size_t>(Random::Range(0, static_cast<int>(coinsSet.size())))]);
}

void CircleObstacle::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}
