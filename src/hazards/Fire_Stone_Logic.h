#pragma once

#include "platform/core/component.h"
#include "platform/core/template.h"

class Player;

// A fire stone of the second boss: it grows to its full size, homes on the ship for a while and
// bursts; once the ship is gone it simply goes.
class Fire_Stone_Logic : public Component {
 public:
  static constexpr float kChaseSpeed = 2;  // world units per second
  static constexpr float kFuse = 5;        // seconds of chase before the burst

  Template exlopsionEffect;
  Ref<Player> player;
  bool canExplode = false;

  void Start() override;
  void Update() override;
  // Starts the growth as a routine of the stone.
  void Spawn_My_Ass();

 private:
  Routine scaleThenAttack();
  Routine selfDestory();
};
