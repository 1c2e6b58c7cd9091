#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"

class CameraShake;

// Puts the hazards into a run where new obstacles enter, above the view: one obstacle on every
// obstacle turn of the conductor, and the volleys of electric shocks. What it makes is its child.
class ObstacleRespawner : public Component {
 public:
  // How many parts (or which variant) the obstacle being made shows; the kinds read it when they
  // are made. Kept from one run to the next.
  static inline int partsCountToEnable = 1;

  std::vector<Template> randObstacle;
  Template electricChoc;
  Template bewareThunderBlaka;  // the warning sign; carries a body
  Ref<CameraShake> camScript;

  // Makes one random obstacle, none before the ship is placed.
  void GenerateRandomObst(int partsToEnable);
  // The volley: the warning sign, 3 s, then the shocks. The conductor runs it as its own routine,
  // so that a boss phase, which stops the conductor's routines, ends it too.
  Routine GenerateElectricChocs(int numberOfChocs, float durationBetweenChocs);
  void SpawnAndMoveThunderBlaka();
};
