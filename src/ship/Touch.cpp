/*
 * Turns the first finger into placing and steering the ship, and keeps the coin panel and the
 * power-up bars. The touch that starts the run creates the ship, equips it and sets isGameStarted;
 * later touches move it while isHoldingPlayer is true. The ship calls back for each coin and each
 * power-up. The panel is moved by routines that overlap and share their timer and coin count.
 */
#include "ship/Touch.h"

#include <array>

#include "hazards/Boss.h"
#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "ship/PlayerDistanceScoreCalcul.h"
#include "ship/PowerUpPanelManager.h"

namespace {

int StoredDuration(std::string_view key) {
  // A power-up with no stored level counts as level 0.
  return Touch::returnDurationOfPowUpDependingOnItsLevel(PlayerPrefs::GetInt(key, 0));
}

}  // namespace

void Touch::Start() {
  // The flag is static, so it would otherwise keep its value from an earlier run.
  Manager::isGameStarted = false;
  myAudio = GetComponent<AudioSource>();
}

void Touch::Update() {
  if (manager && manager->isLost) return;
  MobileTouch();
}

void Touch::MobileTouch() {
  if (Input::touchCount() == 0) return;
  const TouchState first = Input::GetTouch(0);
  // Comes first because both placing and following read mousePos.
  GetMousePosAndSpawn(Vector3(first.position));
  if (!Manager::isGameStarted && first.phase == TouchPhase::Began) {
    SpawnPlayerPoint(mousePos);
    if (UIManager::isMusicOn) UIManager::SwitchMusic(true);
    isHoldingPlayer = true;
  } else if (Manager::isGameStarted && isHoldingPlayer) {
    FollowPlayer();
  }
  // Tested after the move, so the ship still follows to where the finger lifts.
  // Player::OnMouseDown can then raise the flag again.
  if (Manager::isGameStarted && first.phase == TouchPhase::Ended) isHoldingPlayer = false;
}

void Touch::GetMousePosAndSpawn(Vector3 screenPoint) {
  const Camera* camera = Camera::main();
  // Without a camera, mousePos keeps its last value.
  if (!camera) return;
  Vector3 world = camera->ScreenToWorldPoint(screenPoint);
  world.z = 0;
  mousePos = world;
}

void Touch::SpawnPlayerPoint(Vector3 worldPoint) {
  if (UI::IsPointerOverWidget()) return;
  // FollowPlayer uses the same offset from the finger, so the ship does not jump when dragging
  // begins.
  GameObject& ship = Instantiate(playerPoint, worldPoint.xy() + Vector2{0, kShipOffset}, 0, &transform());
  player = ship;
  if (maxPlayerDistanceScript) maxPlayerDistanceScript->playerPos = ship;
  InitPlayerScriptObjects();
  Manager::isGameStarted = true;
  if (UIManager::isMusicOn) UIManager::SwitchMusic(true);
  if (fingerTuto) fingerTuto->SetActive(false);
}

void Touch::FollowPlayer() {
  if (player) player->transform().SetPosition(mousePos.xy() + Vector2{0, kShipOffset});
}

void Touch::InitPlayerScriptObjects() {
  Player* ship = player ? player->GetComponent<Player>() : nullptr;
  if (!ship) return;
  ship->manager = manager;
  ship->shieldEffect = shieldEffect;
  ship->collectionCoins = collectionCoins;
  ship->starEffect = starEffect;
  ship->magnetEffect = magnetEffect;
  ship->slowMowEffect = slowMowEffect;
  ship->blurEffect = blurEffect;
  ship->boostEffect = boostEffect;
  ship->explosionEffect = explosionEffect;
  ship->bullet = bullet;
  ship->bulletDuration = StoredDuration(Keys::BULLET);
  ship->magnetDuration = StoredDuration(Keys::MAGNET);
  ship->slowMowDuration = StoredDuration(Keys::SLOW_MOW);
  ship->shieldDuration = StoredDuration(Keys::SHIELD);
  ship->eyeDuration = StoredDuration(Keys::EYE);
  // A Boost lasts a third of the table's time in whole seconds: level 2 gives 10 / 3 = 3.
  ship->boostDuration = StoredDuration(Keys::BOOST) / 3;
  BossFinderCases(*ship);
}

void Touch::BossFinderCases(Player& ship) {
  // Both bosses, so that a revived ship is chased by whichever one is on screen.
  for (const char* tag : {"Boss1", "Boss2"}) {
    if (GameObject* boss = FindWithTag(tag)) {
      if (auto* script = boss->GetComponent<Boss>()) script->player = ship;
    }
  }
}

// Levels 0 to 5 index the table, so level 2 lasts 10 seconds. Any other level is logged and gives
// -1.
int Touch::returnDurationOfPowUpDependingOnItsLevel(int level) {
  static constexpr std::array<int, 6> kSeconds{3, 6, 10, 13, 15, 18};
  if (level < 0 || level >= static_cast<int>(kSeconds.size())) {
    Debug::Log("Level over heat!!..");
    return -1;
  }
  return kSeconds[static_cast<size_t>(level)];
}

GameObject* Touch::CoinsPanel() const { return coinsPanelAnim ? &coinsPanelAnim->gameObject() : nullptr; }

void Touch::IncreaseMoneyAmount() {
  ++coinsRoundAmount;
  ++tempCoinsTimer;
  // Each new coin starts the wait before hiding over again.
  timerToWaitBeforeHidingCoinsPanel = 0;
  if (coinsAmountText) coinsAmountText->text = std::to_string(coinsRoundAmount);
  if (coinsPanelAnim) coinsPanelAnim->Play("CoinsCollectPanel", 0, 0);
  // canShowPanel is true while the panel is out, so further coins do not start a second slide.
  if (!canShowPanel) StartRoutine(ShowCoinsPanel());
  StartRoutine(HideCoinsPanel());
}

Routine Touch::ShowCoinsPanel() {
  // Set before the first wait, so a coin taken during the slide already sees it.
  canShowPanel = true;
  while (CoinsPanel() && showPosPanel &&
         showPosPanel->transform().position().y < CoinsPanel()->transform().position().y) {
    CoinsPanel()->transform().Translate({0, -10 * Time::fixedDeltaTime()});
    co_await EndOfFrame();
  }
}

Routine Touch::HideCoinsPanel() {
  // Every hide routine adds to the one shared timer, so the panel leaves a fixed number of frames
  // after the last coin however many are waiting.
  while (timerToWaitBeforeHidingCoinsPanel < 2.0f * static_cast<float>(tempCoinsTimer)) {
    timerToWaitBeforeHidingCoinsPanel += Time::fixedDeltaTime();
    co_await EndOfFrame();
  }
  // The routines share the slide too: each of three moves the panel a third of the step. The first
  // to finish sets tempCoinsTimer to 0, which stops the others here and keeps the division below
  // from meeting a zero.
  while (CoinsPanel() && hidePosPanel && tempCoinsTimer > 0 &&
         hidePosPanel->transform().position().y > CoinsPanel()->transform().position().y) {
    CoinsPanel()->transform().Translate(
        {0, 3.0f / static_cast<float>(tempCoinsTimer) * Time::fixedDeltaTime()});
    co_await EndOfFrame();
  }
  canShowPanel = false;
  tempCoinsTimer = 0;
}

void Touch::InstantiatePowerUpBar(const std::string& tag, float duration) {
  if (!PowerUpsBarsTransform) return;
  PowerUpPanelManager* bar = nullptr;
  for (auto* candidate : PowerUpsBarsTransform->GetComponentsInChildren<PowerUpPanelManager>()) {
    // A bar that has emptied is on its way out, even in the step it emptied in: a new pickup
    // needs a bar of its own.
    if (candidate->powerUpName == tag && candidate->progBarEmpty) {
      // A bar still running for this tag is reused, so a repeated pickup refills it instead of
      // adding a second.
      bar = candidate;
      break;
    }
  }
  if (!bar) {
    Transform& parent = PowerUpsBarsTransform->transform();
    bar = Instantiate(powerUpProgressBar, parent.position(), 0, &parent).GetComponent<PowerUpPanelManager>();
    if (!bar) return;
  }
  const Sprite* picture = tag == "Shield"    ? &ShieldImg
                          : tag == "Magnet"  ? &MagnetImg
                          : tag == "SlowMow" ? &SlowMowImg
                          : tag == "Boost"   ? &BoostImg
                          : tag == "Bullet"  ? &BulletImg
                          : tag == "Eye"     ? &EyeImg
                                             : nullptr;
  if (!picture) return;
  if (bar->powerUpImg) bar->powerUpImg->sprite = *picture;
  // Also stores the tag in the bar, by which the next pickup of the kind finds it.
  bar->startProgressBar(tag, duration);
  if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(collectableSFX);
}
