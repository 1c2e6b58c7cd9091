#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/template.h"
#include "ship/LookNames.h"
#include "ship/LossCause.h"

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
  bool isMagneted = false;
  bool isSlowMoed = false;
  bool haveBullet = false;
  bool haveEye = false;
  float initSpeed = 0;  // the shared speed when a Boost began
  // The effect copies kept while a power-up runs.
  Ref<GameObject> tempShieldEffect, tempMagnetEeffect, tempSlowMowEffect, tempBoostEffect;
  // The running end timers, so that a new pickup of the kind can stop them.
  RoutineHandle shieldTimer, magnetTimer, slowMowTimer, boostTimer, bulletTimer, eyeTimer;
  int numberTaken = 0;
  int wordIndiceToFind = 0;
  int letterPos = 0;
  Ref<LineRenderer> line;
  float factor = 0;
  bool factorCalculated = false;
  Vector2 lastCubePos;
  Vector2 newVec;

  // The look, from the ship template. The first three children of `skin` are its layers: the
  // primary-coloured part, the secondary-coloured part, and the details that are never tinted.
  // The sprite lists are indexed by skin index; each trail names its entry in the widths, 0 thin
  // and 1 wide.
  Ref<GameObject> skin;
  std::vector<Sprite> part1Skin, part2Skin, untouchableSkin;
  std::vector<TrailLook> trailSkin;
  Ref<TrailRenderer> myTrail;
  std::vector<float> skinThicknessLevel;
  // The halo around the ship, outside the skin; it takes the primary colour with its own alpha.
  Ref<SpriteRenderer> glow;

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
  // The stored choices of the shop: colours and pictures of the skin, then the trail.
  void LoadMySkin();
  void LoadMyTrailSkin();

  // Power-ups: picking one up, ending it, and what it does meanwhile.
  void shieldStuff(Collider2D& pickup, float d);
  void magnetStuff(Collider2D& pickup, float d);
  void slowMowStuff(Collider2D& pickup, float d);
  void boostStuff(Collider2D& pickup, float d);
  void bulletStuff(Collider2D& pickup, float d);
  void eyeStuff(Collider2D& pickup, float d);
  Routine DisableShieldAfterAmountOfTime(float d);
  Routine DisableMagnetAfterAmountOfTime(float d);
  Routine DisableSlowMowAfterAmountOfTime(float d);
  Routine DisableboostAfterAmountOfTime(float d);
  Routine DisableBulletAfterAmountOfTime(float d);
  Routine DisableEyeAfterAmountOfTime(float d);
  Routine disableSpeedForAWhile(std::string tag, float d);
  void ExplodeEveryThingAfterRun();
  Routine FindCoinsEveryPeriod();
  Routine BringCoin(Ref<GameObject> coin);
  Routine SpawnBulletEveryPeriod();
  Routine ColorCorrAnswerEachTime();

 private:
  // `killer` is the hazard or boss part met, none for a wrong box.
  void LoseShip(LossCause cause, GameObject* killer = nullptr);
  // The six pickups by tag, each with its own duration.
  void PickUpPowerUp(Collider2D& pickup);
  // The steps every pickup is made of, in an order of its own.
  void CountPickup(const Collider2D& pickup);
  void FlashAt(Vector2 where);
  void ShowBar(const std::string& tag, float duration);
  Ref<GameObject> KeepEffect(const Template& effect);
  void RestartTimer(RoutineHandle& timer, Routine routine);
  void SetTrail(bool on);
  bool IsNearestTouchedBox(const Collider2D& box, const Blocks* row) const;
};
