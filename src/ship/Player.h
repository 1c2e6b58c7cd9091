#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/template.h"

class Blocks;
class Collider2D;
class Manager;
class Touch;

// The ship. It tells what it meets by tag, is equipped by touch control when placed, and can be
// picked up again with a tap.
class Player : public Component {
 public:
  Ref<Manager> manager;
  Ref<Touch> touchScript;
  Template shieldEffect, collectionCoins, starEffect, magnetEffect, slowMowEffect, boostEffect,
      explosionEffect, bullet;
  Ref<GameObject> blurEffect;

  // Whole seconds each power-up lasts, from the stored upgrade levels.
  int bulletDuration = 0;
  int magnetDuration = 0;
  int slowMowDuration = 0;
  int shieldDuration = 0;
  int eyeDuration = 0;
  int boostDuration = 0;

  bool isShielded = false;
  bool isBoosted = false;
  int numberTaken = 0;
  int wordIndiceToFind = 0;
  int letterPos = 0;
  Ref<LineRenderer> line;
  float factor = 0;
  bool factorCalculated = false;
  Vector2 lastCubePos;
  Vector2 newVec;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  // Tapping the ship at normal game speed picks it up again.
  void OnMouseDown() override;

  void blockNumberStuff(Collider2D& box, Blocks* row);
  void SolutionBlockStuff(Collider2D& box, Blocks* row);
  void LettreStuff(Collider2D& block, Blocks* row);
  void LineRendererDraw(Collider2D& block);
  void CollectMoney(Collider2D& coin);
  void CollectionEffect(Collider2D& picked);

 private:
  void LoseShip(std::string_view cause);
  bool IsNearestTouchedBox(const Collider2D& box, const Blocks* row) const;
};
