#pragma once

#include <string>

#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/template.h"
#include "platform/core/ui.h"

class Manager;
class Player;
class PlayerDistanceScoreCalcul;

// Turns the first finger into the ship: the first touch places it, holding drags it. Also owns the
// coin counter panel and the power-up bars that the ship drives. The window reports the mouse as
// the first finger, so one handler serves touch screens and desktops.
class Touch : public Component {
 public:
  static constexpr float kShipOffset = 0.5f;  // world units above the finger

  Template playerPoint;
  Ref<GameObject> fingerTuto;
  Template starEffect, collectionCoins, shieldEffect, magnetEffect, slowMowEffect, boostEffect,
      explosionEffect, bullet;
  Ref<GameObject> blurEffect;
  Ref<GameObject> hidePosPanel;
  Ref<GameObject> showPosPanel;
  Ref<GameObject> PowerUpsBarsTransform;
  Ref<Animator> coinsPanelAnim;
  Ref<Label> coinsAmountText;
  Ref<Manager> manager;
  Ref<PlayerDistanceScoreCalcul> maxPlayerDistanceScript;
  Template powerUpProgressBar;
  Sprite MagnetImg, ShieldImg, SlowMowImg, BoostImg, BulletImg, EyeImg;
  AudioClip collectableSFX;

  bool isHoldingPlayer = false;
  Ref<GameObject> player;
  Vector3 mousePos;
  Ref<AudioSource> myAudio;
  float timerToWaitBeforeHidingCoinsPanel = 0;
  int coinsRoundAmount = 0;
  int tempCoinsTimer = 0;
  bool canShowPanel = false;

  void Start() override;
  void Update() override;

  void MobileTouch();
  void GetMousePosAndSpawn(Vector3 screenPoint);
  void SpawnPlayerPoint(Vector3 worldPoint);
  void FollowPlayer();
  void InitPlayerScriptObjects();
  // Gives a boss on screen the new ship to chase.
  void BossFinderCases(Player& ship);
  static int returnDurationOfPowUpDependingOnItsLevel(int level);

  void IncreaseMoneyAmount();
  Routine ShowCoinsPanel();
  Routine HideCoinsPanel();
  void InstantiatePowerUpBar(const std::string& tag, float duration);

 private:
  GameObject* CoinsPanel() const;
};
