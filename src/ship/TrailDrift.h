#pragma once

#include "platform/core/component.h"

// Lets the ship's trail stream down with the world, which falls at the shared speed.
class TrailDrift : public Component {
 public:
  void Update() override;
};
