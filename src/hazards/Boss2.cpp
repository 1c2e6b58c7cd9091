/*
 * Throws stones on a timer until enough hits have made the boss angry. From then on the timer only
 * plays the anger animation, and the stones come from that animation's calls to Spawn_Fire_Stone.
 */
#include "hazards/Boss2.h"

#include "hazards/Fire_Stone_Logic.h"
#include "platform/core/game_object.h"

void Boss2::Start() {
  Boss::Start();
  myAnim = GetComponent<Animator>();
  InvokeRepeating([this] { FireStoneSpawn(); }, kFirstThrow, kThrowPeriod);
}

void Boss2::getHit(float hit) {
  // Truncated towards zero, then modulo 256 on the way back into the byte.
  healthValue = static_cast<uint8_t>(static_cast<int>(healthValue) - static_cast<int>(hit));
  // At 5 a hit, the tenth takes the count from 100 to 50 and sets the flag, which stays set when
  // the byte later wraps.
  if (healthValue <= kAngryAt) isAngry = true;
  Boss::getHit(hit);
}

void Boss2::FireStoneSpawn() {
  if (isAngry) {
    if (myAnim) myAnim->Play("Boss2_Getting_Angry", 2, 0);
    return;
  }
  StartRoutine(waitAlilBeforeSpawn());
}

void Boss2::Spawn_Fire_Stone() { StartRoutine(waitAlilBeforeSpawn()); }

Routine Boss2::waitAlilBeforeSpawn() {
  // Read once, so anger that sets in during the wait does not add a stone to this throw.
  const int n = isAngry ? 2 : 1;
  for (int i = 0; i < n; ++i) {
    if (fireStoneLocation) {
      GameObject& stone = Instantiate(fire, fireStoneLocation->transform().position(), 0, nullptr);
      createdFire = stone;
      if (auto* logic = stone.GetComponent<Fire_Stone_Logic>()) logic->Spawn_My_Ass();
    }
    co_await Wait(kBetweenStones);
  }
}
