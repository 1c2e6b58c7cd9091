#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/physics.h"

// One of a few black-hole arrangements, picked at random, falling.
class BlackHoleObstacle : public Component {
 public:
  std::vector<Ref<GameObject>> blackHoleSets;  // hidden
  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;
};
