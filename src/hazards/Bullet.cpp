/*
 * Flies up at four times the scroll speed and sorts what it touches by tag. A killable object
 * gives score and is destroyed while the bullet flies on; a boss takes the damage, plays its hit
 * animation and uses the bullet up. Other tags are ignored.
 */
#include "hazards/Bullet.h"

#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "platform/core/anim.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "run/Manager.h"

namespace {

constexpr float kSpeedFactor = 4;  // times the scroll speed
constexpr float kEffectLasts = 3;  // seconds

void PlayOn(GameObject& o, const char* state, int layer) {
  if (auto* anim = o.GetComponent<Animator>()) anim->Play(state, layer, 0);
}

}  // namespace

void Bullet::Start() {
  myRig = GetComponent<Rigidbody2D>();
  // The score is kept by the Manager on the object named "Canvas"; without it, kills still work
  // but add nothing.
  if (GameObject* canvas = Find("Canvas")) man = canvas->GetComponent<Manager>();
}

void Bullet::FixedUpdate() {
  if (myRig) myRig->velocity = {0, kSpeedFactor * Manager::speed};
}

void Bullet::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Killable")) {
    if (man) man->IncrementScoreForBullet(10);
    if (explosionEffect)
      Destroy(Instantiate(explosionEffect, transform().position(), 0, nullptr), kEffectLasts);
    Destroy(o);
  } else if (o.CompareTag("Boss1")) {
    if (auto* boss = o.GetComponent<Boss1>()) boss->getHit(10);
    PlayOn(o, "BossBehaviourAnimatino", 0);
    Destroy(gameObject());
  } else if (o.CompareTag("Boss2")) {
    if (auto* boss = o.GetComponent<Boss2>()) boss->getHit(5);
    // Layer 1, because Boss2 plays its anger animation on layer 2.
    PlayOn(o, "Boss2_Getting_Dmg", 1);
    Destroy(gameObject());
  }
}
