#include "hazards/Boss.h"

#include <algorithm>
#include <cmath>

#include "hazards/BossProgressBar.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "ship/PowerUpsSpawner.h"

namespace {

constexpr float kMoveSpeed = 1;  // world units per second, entering and wandering
constexpr float kCloseEnough = 0.1f;
constexpr float kRest = 2;  // seconds between two wander moves

}  // namespace

void Boss::Start() {
  initYPos = transform().position().y;
  player = scene().FindObjectOfType<Player>();
}

void Boss::Update() {
  if (player && !isMoving) StartRoutine(autoMove());
}

void Boss::getHit(float hit) {
  if (myProgressBar && myProgressBar->decreaseHealthPoints(hit)) selfDestroy();
}

void Boss::selfDestroy() { StartRoutine(explode()); }

Routine Boss::autoMove() {
  isMoving = true;
  const Vector2 target{std::clamp(player->transform().position().x, -wanderReach, wanderReach),
                       initYPos + Random::Range(-1.0f, 1.0f)};
  // Ends on the horizontal distance alone: the height may not be reached.
  while (std::abs(target.x - transform().position().x) > kCloseEnough) {
    transform().SetPosition(MoveTowards(transform().position(), target, kMoveSpeed * Time::deltaTime()));
    co_await EndOfFrame();
  }
  co_await Wait(kRest);
  isMoving = false;
}

Routine Boss::explode() {
  co_await Wait(Random::Range(0.0f, 0.5f));
  player.reset();
  if (Ref<GameObject>& attack = createdAttack()) Destroy(*attack);
  if (man) StartRoutine(man->DestroyBoss(gameObject()));
  co_await Wait(Random::Range(0.0f, 1.5f));
  // Every hit after the health ran out started a sequence of its own; the boss is removed only at
  // the end of the frame, so another one may have finished in this very frame.
  if (hasBurst_) co_return;
  hasBurst_ = true;
  if (man) {
    man->IncrementScoreForLetterBlock(points_);
    man->genAllFunctionCalled = false;
    if (man->powUpSpawner) man->powUpSpawner->onlySpawnBullet = false;
  }
  Destroy(gameObject());
}
