/*
 * Runs the power-ups from pickup to end. PickUpPowerUp finds the rule for the tag and calls its
 * start method, which counts the pickup, shows effects and a bar, raises a flag and starts an end
 * timer that lowers the flag again. The contact code reads the shield and Boost flags, while the
 * magnet, bullet and eye routines repeat until theirs drops. A Boost is spread over two routines
 * that share Manager::speed and initSpeed, so the order of their steps matters.
 */
#include <array>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "hazards/CameraShake.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "ship/Touch.h"

namespace {

constexpr float kSlowMowScale = 0.7f;
constexpr float kBoostCrawlSpeed = 0.5f;
constexpr float kBoostCrawlSeconds = 1;
constexpr float kBoostRunExtra = 1.5f;  // the fast phase outlasts the Boost's own duration by this
constexpr float kBoostSpeedFactor = 4;
constexpr float kBoostSlowDown = 10;  // speed lost per second once the Boost is over
constexpr float kShakeMagnitude = 0.25f;
constexpr float kMagnetReach = 4;
constexpr float kCoinPull = 5;  // a pulled coin flies at this many times the shared speed
constexpr float kScanPeriod = 0.5f;
constexpr float kBulletPeriod = 0.5f;
constexpr float kBulletLifetime = 3;
constexpr float kStarLifetime = 1;
constexpr float kExplosionLifetime = 3;
constexpr Color kRightBoxTint = Color::Green();
constexpr Color kWrongBoxTint = Color::Red();

// Member pointers tie a tag to the method that starts the power-up and the field holding its
// duration, so the duration is read from the ship at the moment of the pickup.
struct PowerUpRule {
  std::string_view tag;
  void (Player::*pickUp)(Collider2D&, float);
  int Player::*duration;
};

constexpr std::array<PowerUpRule, 6> kPowerUps{{
    {"Shield", &Player::shieldStuff, &Player::shieldDuration},
    {"Magnet", &Player::magnetStuff, &Player::magnetDuration},
    {"SlowMow", &Player::slowMowStuff, &Player::slowMowDuration},
    {"Boost", &Player::boostStuff, &Player::boostDuration},
    {"Bullet", &Player::bulletStuff, &Player::bulletDuration},
    {"Eye", &Player::eyeStuff, &Player::eyeDuration},
}};

}  // namespace

// A tag without a rule does nothing, and the pickup stays where it is.
void Player::PickUpPowerUp(Collider2D& pickup) {
  for (const PowerUpRule& rule : kPowerUps) {
    if (rule.tag == pickup.gameObject().tag) {
      (this->*rule.pickUp)(pickup, static_cast<float>(this->*rule.duration));
      return;
    }
  }
}

void Player::CountPickup(const Collider2D& pickup) {
  if (manager) manager->IncrementSkillStat(pickup.gameObject().tag);
}

void Player::FlashAt(Vector2 where) {
  // Without a parent, the flash stays where it appeared while the ship moves on.
  if (starEffect) Destroy(Instantiate(starEffect, where, 0, nullptr), kStarLifetime);
}

void Player::ShowBar(const std::string& tag, float duration) {
  if (touchScript) touchScript->InstantiatePowerUpBar(tag, duration);
}

// The copy is a child of the ship and follows it. Without a template the result is empty, which is
// why the end timers test it before destroying.
Ref<GameObject> Player::KeepEffect(const Template& effect) {
  if (!effect) return {};
  return Instantiate(effect, transform().position(), 0, &transform());
}

void Player::RestartTimer(RoutineHandle& timer, Routine routine) {
  // Without this stop the earlier timer would cut the renewed power-up short: a 10-second shield
  // renewed after 8 seconds would end at 10 instead of 18.
  if (timer) StopRoutine(timer);
  timer = StartRoutine(std::move(routine));
}

void Player::SetTrail(bool on) {
  if (myTrail) myTrail->SetEnabled(on);
}

void Player::shieldStuff(Collider2D& pickup, float d) {
  const std::string tag = pickup.gameObject().tag;
  CollectionEffect(pickup);
  CountPickup(pickup);
  Destroy(pickup.gameObject());
  FlashAt(pickup.transform().position());
  ShowBar(tag, d);
  // A renewed shield keeps the effect it has. A second copy would replace the reference to the
  // first, which the end timer could then no longer destroy.
  if (!isShielded) tempShieldEffect = KeepEffect(shieldEffect);
  isShielded = true;
  RestartTimer(shieldTimer, DisableShieldAfterAmountOfTime(d));
}

void Player::magnetStuff(Collider2D& pickup, float d) {
  const std::string tag = pickup.gameObject().tag;
  FlashAt(pickup.transform().position());
  CountPickup(pickup);
  CollectionEffect(pickup);
  Destroy(pickup.gameObject());
  ShowBar(tag, d);
  if (!isMagneted) tempMagnetEeffect = KeepEffect(magnetEffect);
  isMagneted = true;
  RestartTimer(magnetTimer, DisableMagnetAfterAmountOfTime(d));
  StartRoutine(FindCoinsEveryPeriod());
}

void Player::slowMowStuff(Collider2D& pickup, float d) {
  const std::string tag = pickup.gameObject().tag;
  CollectionEffect(pickup);
  CountPickup(pickup);
  Destroy(pickup.gameObject());
  FlashAt(pickup.transform().position());
  // The bar drains in game time, which now runs slower: it empties after d seconds of real time.
  ShowBar(tag, d * kSlowMowScale);
  Time::SetTimeScale(kSlowMowScale);
  if (!isSlowMoed) tempSlowMowEffect = KeepEffect(slowMowEffect);
  isSlowMoed = true;
  RestartTimer(slowMowTimer, DisableSlowMowAfterAmountOfTime(d));
}

void Player::boostStuff(Collider2D& pickup, float d) {
  CountPickup(pickup);
  // A second Boost comes back to the speed from before the first.
  if (!isBoosted) initSpeed = Manager::speed;
  FlashAt(pickup.transform().position());
  // Stays off through the whole Boost, until its end timer has cleared the field.
  if (manager) manager->canGenerateBlocks = false;
  // This routine overwrites Manager::speed, so initSpeed has to be saved before it starts.
  StartRoutine(disableSpeedForAWhile(pickup.gameObject().tag, d));
  CollectionEffect(pickup);
  Destroy(pickup.gameObject());
  if (!isBoosted) {
    tempBoostEffect = KeepEffect(boostEffect);
    // The flames stream along the effect's own up. Turned a quarter about the x axis, that up
    // points down the screen, behind the ship: in the plane, a flip of the effect's y axis.
    if (tempBoostEffect) tempBoostEffect->transform().SetLocalScale({1, -1});
  }
  // Set only after the two tests above, which use the old value to tell a first Boost from a
  // renewed one.
  isBoosted = true;
  RestartTimer(boostTimer, DisableboostAfterAmountOfTime(d));
}

void Player::bulletStuff(Collider2D& pickup, float d) {
  CountPickup(pickup);
  haveBullet = true;
  FlashAt(pickup.transform().position());
  ShowBar("Bullet", d);
  Destroy(pickup.gameObject());
  StartRoutine(SpawnBulletEveryPeriod());
  RestartTimer(bulletTimer, DisableBulletAfterAmountOfTime(d));
}

void Player::eyeStuff(Collider2D& pickup, float d) {
  const std::string tag = pickup.gameObject().tag;
  CountPickup(pickup);
  haveEye = true;
  FlashAt(pickup.transform().position());
  Destroy(pickup.gameObject());
  ShowBar(tag, d);
  StartRoutine(ColorCorrAnswerEachTime());
  RestartTimer(eyeTimer, DisableEyeAfterAmountOfTime(d));
}

Routine Player::DisableShieldAfterAmountOfTime(float d) {
  co_await Wait(d);
  isShielded = false;
  if (tempShieldEffect) Destroy(*tempShieldEffect);
  // Clearing the handle tells RestartTimer that no timer is left to stop.
  shieldTimer = {};
}

Routine Player::DisableMagnetAfterAmountOfTime(float d) {
  co_await Wait(d);
  if (tempMagnetEeffect) Destroy(*tempMagnetEeffect);
  isMagneted = false;
  magnetTimer = {};
}

Routine Player::DisableSlowMowAfterAmountOfTime(float d) {
  // The same conversion as for the bar, so both finish together: for d = 10 this waits 7 game
  // seconds, which take 10 real seconds at scale 0.7.
  co_await Wait(d * kSlowMowScale);
  if (tempSlowMowEffect) Destroy(*tempSlowMowEffect);
  Time::SetTimeScale(1);
  isSlowMoed = false;
  slowMowTimer = {};
}

Routine Player::DisableboostAfterAmountOfTime(float d) {
  // Counted from the pickup, so it includes the crawl. With d = 6 the ship crawls for 1 second,
  // flies fast until 7.5 seconds, and then slows down.
  co_await Wait(d + kBoostRunExtra);
  // With initSpeed 3 the fast speed is 12, and losing 10 per second takes about 0.9 seconds. The
  // ship stays boosted, and so protected, during the slowdown.
  while (Manager::speed > initSpeed) {
    Manager::speed -= kBoostSlowDown * Time::deltaTime();
    co_await EndOfFrame();
  }
  // The last step of the loop can land below initSpeed, so the exact value is put back.
  Manager::speed = initSpeed;
  if (blurEffect) blurEffect->SetActive(false);
  SetTrail(true);
  isBoosted = false;
  // No wait separates the loss of protection from this clearing, and new blocks are allowed again
  // only after it.
  ExplodeEveryThingAfterRun();
  if (manager) manager->canGenerateBlocks = true;
  if (tempBoostEffect) Destroy(*tempBoostEffect);
  boostTimer = {};
}

Routine Player::DisableBulletAfterAmountOfTime(float d) {
  co_await Wait(d);
  haveBullet = false;
  bulletTimer = {};
}

Routine Player::DisableEyeAfterAmountOfTime(float d) {
  co_await Wait(d);
  haveEye = false;
  eyeTimer = {};
}

// The tag is taken by value because the pickup has been destroyed by the time the bar is shown,
// after the wait.
Routine Player::disableSpeedForAWhile(std::string tag, float d) {
  Manager::speed = kBoostCrawlSpeed;
  co_await Wait(kBoostCrawlSeconds);
  const Camera* camera = Camera::main();
  if (CameraShake* shake = camera ? camera->GetComponent<CameraShake>() : nullptr)
    StartRoutine(shake->Shake(d + kBoostRunExtra, kShakeMagnitude, 0));
  if (blurEffect) blurEffect->SetActive(true);
  SetTrail(false);
  // Built on the saved speed, since Manager::speed was lowered to the crawl above.
  Manager::speed = initSpeed * kBoostSpeedFactor;
  ShowBar(tag, d);
}

void Player::ExplodeEveryThingAfterRun() {
  if (manager) manager->DestroyEveryThing();
  // Not a child of the ship, so the explosion stays where the Boost ended.
  if (explosionEffect)
    Destroy(Instantiate(explosionEffect, transform().position(), 0, nullptr), kExplosionLifetime);
}

Routine Player::FindCoinsEveryPeriod() {
  while (isMagneted) {
    for (GameObject* coin : scene().FindGameObjectsWithTag("Coin")) {
      // A coin that comes within reach between two scans is caught by the next one, up to half a
      // second later.
      if (Distance(coin->transform().position(), transform().position()) < kMagnetReach)
        StartRoutine(BringCoin(*coin));
    }
    co_await Wait(kScanPeriod);
  }
}

Routine Player::BringCoin(Ref<GameObject> coin) {
  // Runs until the coin is gone, usually because the ship collected it. The magnet flag is not
  // tested, so a coin already caught keeps coming after the magnet ends.
  while (coin) {
    Transform& t = coin->transform();
    // At a shared speed of 3 the coin covers 15 units per second. MoveTowards stops at the ship
    // instead of overshooting it.
    t.SetPosition(
        MoveTowards(t.position(), transform().position(), Manager::speed * kCoinPull * Time::deltaTime()));
    co_await EndOfFrame();
  }
}

Routine Player::SpawnBulletEveryPeriod() {
  while (haveBullet) {
    // The first bullet leaves at once, and the rest follow every half second.
    if (bullet) Destroy(Instantiate(bullet, transform().position(), 0, &transform()), kBulletLifetime);
    co_await Wait(kBulletPeriod);
  }
}

Routine Player::ColorCorrAnswerEachTime() {
  while (haveEye) {
    // Searching again on each pass colours boxes that appeared since the last one and judges them
    // by the current right answer.
    for (GameObject* o : scene().FindGameObjectsWithTag("blockNumber")) {
      Box* box = o->GetComponent<Box>();
      if (!box || !manager) continue;
      Image* image = o->GetComponent<Image>();
      const bool right = box->myNumber == manager->rightAnswer;
      const Color tint = right ? kRightBoxTint : kWrongBoxTint;
      if (image) image->color = tint;
      // The number stays readable on its new face.
      if (const Blocks* row = o->GetComponentInParent<Blocks>(); row && box->label)
        box->label->color = row->NumberInkOn(tint);
      if (right && box->eyeImg) box->eyeImg->SetEnabled(true);
    }
    co_await Wait(kScanPeriod);
  }
}
