#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/draw.h"

// One star of the background: it pulses between its full size and a fifth of it, and drifts down
// with the world while a run is live.
class Star : public Component {
 public:
  std::vector<Sprite> starShapes;
  float reiszeSpeed = 0;
  float localScaleXY = 0;
  bool isShrinking = true;

  void Start() override;
  void Update() override;
};
