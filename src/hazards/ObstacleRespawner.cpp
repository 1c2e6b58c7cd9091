/*
 * Makes obstacles, warning signs and shocks at its own position, as its children. A single
 * obstacle is one direct call; a volley is a routine that warns, waits and then spaces out its
 * shocks, each with a camera shake timed to the strike.
 */
#include "hazards/ObstacleRespawner.h"

#include "hazards/CameraShake.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "platform/core/random.h"
#include "platform/os/log.h"
#include "run/Manager.h"

namespace {

constexpr float kWarningDelay = 3;
constexpr float kShakeDuration = 0.25f;
constexpr float kShakeMagnitude = 0.2f;
constexpr float kShakeDelay = 1.5f;  // the shock's strike comes this long after it appears

}  // namespace

void ObstacleRespawner::GenerateRandomObst(int partsToEnable) {
  if (!Manager::isGameStarted) return;
  // Set before the copy is made, because obstacles read it in their Start to choose what they
  // show.
  partsCountToEnable = partsToEnable;
  if (randObstacle.empty()) return;
  const Template& pick =
      randObstacle[static_cast<size_t>(Random::Range(0, static_cast<int>(randObstacle.size())))];
  GameObject& copy = Instantiate(pick, transform().position(), 0, &transform());
  // Faster runs carry obstacles further in the same time, so they last longer.
  Destroy(copy, 4 * Manager::speed);
}

Routine ObstacleRespawner::GenerateElectricChocs(int numberOfChocs, float durationBetweenChocs) {
  SpawnAndMoveThunderBlaka();
  co_await Wait(kWarningDelay);
  for (int i = 0; i < numberOfChocs; ++i) {
    Debug::Log("HELLO!!");
    Instantiate(electricChoc, transform().position(), 0, &transform());
    // Started as a routine of its own, so its delay does not hold up the next shock, and a shake
    // already started is not part of the volley's routine.
    if (camScript) StartRoutine(camScript->Shake(kShakeDuration, kShakeMagnitude, kShakeDelay));
    // Follows the last shock too: three shocks 2 s apart come at 3, 5 and 7 s, and the routine
    // ends at 9 s.
    co_await Wait(durationBetweenChocs);
  }
}

void ObstacleRespawner::SpawnAndMoveThunderBlaka() {
  GameObject& sign = Instantiate(bewareThunderBlaka, transform().position(), 0, &transform());
  // Half as fast again as the obstacles: at scroll speed 2 it sets off at 3 units per second and
  // is removed after 4 s.
  if (auto* body = sign.GetComponent<Rigidbody2D>()) body->velocity = {0, -1.5f * Manager::speed};
  Destroy(sign, 2 * Manager::speed);
}
