#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/physics.h"

// A band of square parts sliding left and right while the band falls; the harder the run, the
// more parts show.
class SquareObstacle : public Component {
 public:
  static constexpr float limitX = 2.0f;
  static constexpr int squareMoveSpeed = 3;

  std::vector<Ref<Rigidbody2D>> squaresRig;  // the parts, each a child with its own body
  bool changeDirIsCalled = false;

  void Start() override;
  void FixedUpdate() override;

 private:
  void ShowParts(int count);
  void ChangeDirections();
  Routine EndDirectionCheck();
};
