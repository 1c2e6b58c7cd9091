#pragma once

#include "platform/core/component.h"

// Removes its object a while after its first frame, as an effect that ends by itself.
class Lifetime : public Component {
 public:
  float seconds = 3;
  void Start() override { Destroy(gameObject(), seconds); }
};
