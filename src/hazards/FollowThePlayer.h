#pragma once

#include "platform/core/component.h"

// A homing part of a circle obstacle: it chases the ship and explodes once it has fallen well
// below it, or after a while.
class FollowThePlayer : public Component {
 public:
  Ref<GameObject> playerPos;

  void Start() override;
  void Update() override;

 private:
  void Explode();
  Routine ExplodeLater();
};
