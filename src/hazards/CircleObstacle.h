#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/physics.h"
#include "platform/core/template.h"

// An arrangement of round hazards chosen by the difficulty, with coins among them.
class CircleObstacle : public Component {
 public:
  std::vector<Ref<GameObject>> circleSets;  // hidden; from the first difficulty step to the last
  std::vector<Ref<GameObject>> coinsSet;    // hidden
  Template explosionEffect;                 // what a homing part becomes
  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;
};
