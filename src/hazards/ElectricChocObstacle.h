#pragma once

#include "platform/core/component.h"

// An electric shock: it strikes where the ship was when it appeared, so a ship that keeps moving
// gets away. Its own template shows the strike and removes it.
class ElectricChocObstacle : public Component {
 public:
  Ref<GameObject> playerPos;

  void Start() override;
};
