#pragma once

#include "platform/core/component.h"
#include "platform/core/geometry.h"

// Jitters the main camera: the electric shocks and the Boost start shakes on components of their
// own choice, so a shake ends with whoever started it.
class CameraShake : public Component {
 public:
  Routine Shake(float duration, float magnitude, float durationToWait);

 private:
  class Jitter;

  // Shakes may overlap; the camera goes back to where it stood before the first of them once the
  // last one is over, however each of them ends.
  int jitters_ = 0;
  Vector2 rest_;
};
