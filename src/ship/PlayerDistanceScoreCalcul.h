#pragma once

#include "platform/core/component.h"
#include "platform/core/physics.h"

class Manager;

// The distance meter: a marker that falls with the world. The distance between it and the ship
// is the distance flown; every new whole world unit of it is worth a point.
class PlayerDistanceScoreCalcul : public Component {
 public:
  Ref<Manager> manager;
  Ref<GameObject> playerPos;  // the ship, set each time one is placed
  float playerDistance = 0;
  float maxPlayerDistance = 0;
  int lastAddedDistance = 0;
  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;

 private:
  void CalculMaxDistance();
};
