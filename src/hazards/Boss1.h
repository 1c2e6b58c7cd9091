#pragma once

#include "hazards/Boss.h"
#include "platform/core/anim.h"
#include "platform/core/template.h"

// The first boss: it fires a laser beam from its muzzle every few seconds.
class Boss1 : public Boss {
 public:
  static constexpr float kFirstBeam = 2;   // seconds after it became active
  static constexpr float kBeamPeriod = 7;  // seconds from one beam to the next
  static constexpr float kBeamLasts = 3;   // seconds
  static constexpr float kChargeFor = 1;   // seconds the muzzle glows before a beam
  static constexpr const char* kChargeState = "Lazer_Charging";

  Template lazer;
  Ref<GameObject> lazerSpawnLocation;
  // Plays kChargeState in the second before each beam: a warning to the player, nothing more.
  Ref<Animator> lazerCharge;
  Ref<GameObject> createdLazer;

  Boss1() : Boss(100) {}

  void Start() override;
  void Update() override;
  void Lazer();

 protected:
  Ref<GameObject>& createdAttack() override { return createdLazer; }
};
