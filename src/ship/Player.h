#pragma once

#include "platform/component.h"
#include "platform/template.h"

class Manager;
class Touch;

// The ship. It finds its touch control among its ancestors and is equipped by it when placed.
class Player : public Component {
 public:
  Ref<Manager> manager;
  Ref<Touch> touch;
  Template shieldEffect, collectionCoins, starEffect, magnetEffect, slowMowEffect, boostEffect, explosionEffect,
      bullet;
  Ref<GameObject> blurEffect;

  // Whole seconds each power-up lasts, from the stored upgrade levels.
  int bulletDuration = 0;
  int magnetDuration = 0;
  int slowMowDuration = 0;
  int shieldDuration = 0;
  int eyeDuration = 0;
  int boostDuration = 0;

  void Awake() override;
  // Tapping the ship at normal game speed picks it up again.
  void OnMouseDown() override;
};
