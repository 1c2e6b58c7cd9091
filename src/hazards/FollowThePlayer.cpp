#include "hazards/FollowThePlayer.h"

#include "hazards/CircleObstacle.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "run/Manager.h"

namespace {

constexpr float kFuse = 3;         // seconds
constexpr float kPassedBelow = 2;  // world units under the ship

}  // namespace

void FollowThePlayer::Start() {
  if (!playerPos) playerPos = FindWithTag("Player");
  // Without a ship to chase it waits inside its obstacle, harmless unless flown into.
  if (playerPos) StartRoutine(ExplodeLater());
}

void FollowThePlayer::Update() {
  if (!playerPos) return;
  const Vector2 ship = playerPos->transform().position();
  transform().SetPosition(MoveTowards(transform().position(), ship, Manager::speed * Time::deltaTime()));
  if (transform().position().y < ship.y - kPassedBelow) Explode();
}

Routine FollowThePlayer::ExplodeLater() {
  co_await Wait(kFuse);
  Explode();
}

void FollowThePlayer::Explode() {
  StopAllRoutines();  // the fuse, when the part explodes before it burns down
  const CircleObstacle* obstacle = gameObject().GetComponentInParent<CircleObstacle>();
  if (obstacle && obstacle->explosionEffect)
    Instantiate(obstacle->explosionEffect, transform().position(), 0, transform().parent());
  Destroy(gameObject());
}
