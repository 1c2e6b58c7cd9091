/*
 * Sets the trail's drift to the negated shared speed on every update, if the object has a trail.
 */
#include "ship/TrailDrift.h"

#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "run/Manager.h"

void TrailDrift::Update() {
  if (auto* trail = GetComponent<TrailRenderer>()) trail->drift = {0, -Manager::speed};
}
