#pragma once

#include "platform/core/component.h"
#include "platform/core/physics.h"

// A group of coins that falls with the world and goes after seven seconds, collected or not.
class CoinsSet : public Component {
 public:
  static constexpr float kLifetime = 7;  // seconds of game time

  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;

 private:
  Routine DestroyAfterPeriod(float seconds);
};
