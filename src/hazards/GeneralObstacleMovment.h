#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/physics.h"
#include "platform/core/template.h"

// A plain falling obstacle. One tagged "ObsContainsPowUp" carries a random power-up, which
// falls with it.
class GeneralObstacleMovment : public Component {
 public:
  std::vector<Template> PowerUps;
  Ref<GameObject> powUpSpawnPos;
  Ref<Rigidbody2D> myRig;

  void Start() override;
  void FixedUpdate() override;
};
