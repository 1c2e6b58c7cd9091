#pragma once

#include <cstdint>

#include "hazards/Boss.h"
#include "platform/core/anim.h"
#include "platform/core/template.h"

// The second boss: it throws fire stones that grow and then home on the ship. Angry, it throws
// two at a time, through its anger animation.
class Boss2 : public Boss {
 public:
  static constexpr float kFirstThrow = 2;     // seconds after it became active
  static constexpr float kThrowPeriod = 7;    // seconds from one timed call to the next
  static constexpr float kBetweenStones = 2;  // seconds
  static constexpr uint8_t kAngryAt = 50;

  Template fire;
  Ref<GameObject> fireStoneLocation;
  Ref<GameObject> createdFire;
  Ref<Animator> myAnim;
  bool isAngry = false;
  // Its own count, only for the anger; wraps like the byte it is.
  uint8_t healthValue = 100;

  Boss2() : Boss(200) {}

  void Start() override;
  void getHit(float hit) override;
  void FireStoneSpawn();
  // Called by the anger animation.
  void Spawn_Fire_Stone();

 protected:
  Ref<GameObject>& createdAttack() override { return createdFire; }

 private:
  Routine waitAlilBeforeSpawn();
};
