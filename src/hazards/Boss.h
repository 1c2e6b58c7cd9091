#pragma once

#include <limits>

#include "platform/core/component.h"

class BossProgressBar;
class Manager;
class Player;

// What both bosses share: the wander towards the ship, the health and the death sequence.
class Boss : public Component {
 public:
  Ref<BossProgressBar> myProgressBar;
  Ref<Player> player;
  Ref<Manager> man;
  float initYPos = 0;
  bool isMoving = false;
  // How far from the middle the wander may take the boss. The second boss stops where its wings
  // would leave the screen; its stones home, so that opens no safe lane. The first boss follows the
  // ship to the edge, or its beam would miss a ship that hugs it.
  float wanderReach = std::numeric_limits<float>::infinity();

  // The set-up of an active boss, on its first frame after the boss spawner enabled it.
  void Start() override;
  void Update() override;
  virtual void getHit(float hit);
  void selfDestroy();

 protected:
  explicit Boss(int points) : points_(points) {}
  // The beam or stone made last, removed when the boss starts to burst.
  virtual Ref<GameObject>& createdAttack() = 0;

 private:
  Routine autoMove();
  Routine explode();

  int points_;
  bool hasBurst_ = false;  // a death sequence has added the points and removed the boss
};
