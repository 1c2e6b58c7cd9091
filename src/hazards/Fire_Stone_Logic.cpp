/*
 * Runs two routines that meet in canExplode: the growth sets it at full size, and the fuse waits
 * for it before counting down. Update chases the ship in between. A stone on which Spawn_My_Ass is
 * not called does neither.
 */
#include "hazards/Fire_Stone_Logic.h"

#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "ship/Player.h"

void Fire_Stone_Logic::Start() { StartRoutine(selfDestory()); }

void Fire_Stone_Logic::Update() {
  if (player) {
    transform().SetPosition(
        MoveTowards(transform().position(), player->transform().position(), kChaseSpeed * Time::deltaTime()));
  } else if (canExplode) {
    Destroy(gameObject());
  }
}

void Fire_Stone_Logic::Spawn_My_Ass() { StartRoutine(scaleThenAttack()); }

Routine Fire_Stone_Logic::scaleThenAttack() {
  // Saved before the scale is zeroed, as it is the target: at one unit per second, a width of 0.5
  // takes half a second.
  const Vector2 full = transform().localScale();
  transform().SetLocalScale({0, 0});
  while (transform().localScale().x < full.x) {
    const Vector2 s = transform().localScale();
    transform().SetLocalScale({s.x + Time::deltaTime(), s.y + Time::deltaTime()});
    co_await NextFrame();
  }
  // Looked up only now, so the stone stays put while it grows.
  player = scene().FindObjectOfType<Player>();
  canExplode = true;
}

Routine Fire_Stone_Logic::selfDestory() {
  while (!canExplode) co_await NextFrame();
  co_await Wait(kFuse);
  if (exlopsionEffect) Instantiate(exlopsionEffect, transform().position(), 0, nullptr);
  Destroy(gameObject());
}
