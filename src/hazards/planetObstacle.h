#pragma once

#include "platform/component.h"
#include "platform/physics.h"

// A body that only falls, at the shared speed: planets of the starfield and plain obstacles.
class planetObstacle : public Component {
 public:
  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;
};
