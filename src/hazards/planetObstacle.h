#pragma once

#include "platform/core/component.h"
#include "platform/core/physics.h"

// A body that only falls, at the shared speed: planets of the starfield and plain obstacles.
class planetObstacle : public Component {
 public:
  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;
};
