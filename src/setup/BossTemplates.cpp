/*
 * Builds the bosses, their beam and fire stone, the ship's bullet and the spawner that brings the
 * bosses in. Each template pairs a name with a function that assembles the object in a given
 * scene: a root with its trigger, child sprites, animation states, and the links the logic
 * components need. Animation tracks find their sprites by child name, so a renamed child must be
 * renamed in its tracks too. BuildBossSpawner ties it together by giving the spawner both boss
 * templates and the manager the spawner.
 */
#include "setup/BossTemplates.h"

#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "hazards/BossProgressBar.h"
#include "hazards/BossSpawner.h"
#include "hazards/Bullet.h"
#include "hazards/Fire_Stone_Logic.h"
#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "setup/GateTemplates.h"
#include "setup/HazardParts.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

using hazard_parts::MakeSprite;

namespace {

// Above the top of the view, so a boss glides in from out of sight.
constexpr Vector2 kSpawnerAt{0, look::kCameraHalfHeight + 2};
// Low enough that a boss wandering a unit up still shows whole, with its bar, under the score band.
constexpr Vector2 kDestination{0, 1.3f};

constexpr Color kBoss1Bar{0.1f, 0.83f, 0.9f, 1};   // #19d3e6
constexpr Color kBoss2Bar{1.0f, 0.54f, 0.16f, 1};  // #ff8a2a
constexpr Vector2 kBarSize{1.7f, 0.17f};
// A reading, like the HUD's: over the pickups, stones and bullets that pass through it.
constexpr int kBarOrder = 10;
constexpr float kBeamLength = 9.5f;  // from the muzzle to below the bottom of the view

// A health bar in the world, over its boss; hidden until the boss has arrived.
BossProgressBar& MakeHealthBar(Scene& scene, Transform& boss, float height, Color tint) {
  GameObject& o = scene.CreateObject("HealthBar", &boss);
  o.transform().SetLocalPosition({0, height});
  o.AddComponent<RectTransform>().sizeDelta = kBarSize;
  o.AddComponent<Canvas>().sortingOrder = kBarOrder;
  BossProgressBar& bar = o.AddComponent<BossProgressBar>();
  // The back is 0.08 larger each way, 1.78 by 0.25 behind a fill of 1.7 by 0.17, which leaves a
  // rim of 0.04 all round.
  MakeImage(scene, "Back", o.transform(), {0.5f, 0.5f}, {0, 0}, kBarSize + Vector2{0.08f, 0.08f}, "bar_bg");
  Image& fill = MakeImage(scene, "Fill", o.transform(), {0.5f, 0.5f}, {0, 0}, kBarSize, "bar_fill", tint);
  fill.fillMethod = FillMethod::Horizontal;
  // The bar component gets the fill image, not the back, so that only the tinted part can follow
  // the health.
  bar.progressBarValue = fill;
  o.SetActive(false);
  return bar;
}

// The root of a boss: tag, trigger the size of its hull and an animation controller.
GameObject& MakeBossRoot(Scene& scene, const char* name, Vector2 hull) {
  GameObject& o = scene.CreateObject(name);
  o.tag = name;
  o.AddComponent<BoxCollider2D>().size = hull;
  // Must be added here: both boss templates dereference this audio source, unchecked, when they
  // build their hit state.
  o.AddComponent<AudioSource>();
  return o;
}

// A hit: the hull blinks and jolts sideways, with a knock.
AnimState HitFlash(const char* name, int layer, AudioSource& audio) {
  // The fields are name, length in seconds, whether it loops, the state that follows, tracks and
  // events. Both tracks finish where they began, alpha at 1 and x at 0, so a hit leaves the hull
  // whole and centred. The layer comes from the caller because one boss has a second state that
  // may run at the same time.
  AnimState s{name, 0.24f, false, {}, {}, {}};
  s.events.push_back(hazard_parts::SoundAt(0, audio, {"hit"}));
  s.tracks.push_back(
      {"Body", AnimProperty::Alpha, {{0, 1}, {0.05f, 0.35f}, {0.12f, 1}, {0.17f, 0.55f}, {0.24f, 1}}});
  s.tracks.push_back(
      {"Body", AnimProperty::PositionX, {{0, 0}, {0.06f, 0.07f}, {0.14f, -0.05f}, {0.24f, 0}}});
  s.layer = layer;
  return s;
}

}  // namespace

Template Boss1Template() {
  return {"Boss1", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeBossRoot(scene, "Boss1", {2.0f, 1.05f});
            MakeSprite(scene, "Body", o.transform(), {0, 0}, "boss1", {2.3f, 1.6f});
            Animator& anim = o.AddComponent<Animator>();
            anim.AddState(HitFlash("BossBehaviourAnimatino", 0, *o.GetComponent<AudioSource>()));
            Boss1& boss = o.AddComponent<Boss1>();
            boss.lazer = LazerTemplate();

            // A child of the boss, so the beam's starting point moves with it. At 0.62 down it
            // lies just under the trigger, whose lower edge is 1.05 / 2 = 0.525 below the centre.
            GameObject& muzzle = scene.CreateObject("Muzzle", &o.transform());
            muzzle.transform().SetLocalPosition({0, -0.62f});
            boss.lazerSpawnLocation = muzzle;
            // The muzzle gathers light in the second before each beam.
            MakeSprite(scene, "Charge", muzzle.transform(), {0, 0}, "laser_flash", {0.9f, 0.9f},
                       Color::White().WithAlpha(0));
            // An animator of its own on the muzzle keeps the charge apart from the hit state on
            // the root, so a hit during the charge does not cut it short.
            Animator& charge = muzzle.AddComponent<Animator>();
            AnimState s{Boss1::kChargeState, Boss1::kChargeFor, false, {}, {}, {}};
            s.tracks.push_back({"Charge", AnimProperty::Scale, {{0, 0.2f}, {Boss1::kChargeFor, 1.1f}}});
            // The last key follows kChargeFor but 0.7 and 0.95 are fixed, so a charge time of 0.95
            // or less would put the keys out of order. The glow ends at 0, dark again until the
            // next charge.
            s.tracks.push_back(
                {"Charge", AnimProperty::Alpha, {{0, 0}, {0.7f, 0.8f}, {0.95f, 1}, {Boss1::kChargeFor, 0}}});
            charge.AddState(std::move(s));
            boss.lazerCharge = charge;

            // The body reaches 1.6 / 2 = 0.8 above the centre; the bar at 0.95, with a back 0.25
            // high, starts at 0.825 and so clears it.
            boss.myProgressBar = MakeHealthBar(scene, o.transform(), 0.95f, kBoss1Bar);
            return o;
          }};
}

Template Boss2Template() {
  return {"Boss2", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeBossRoot(scene, "Boss2", {1.9f, 1.35f});
            // Behind the hull: the glow of its rage, once it has lost half its health.
            MakeSprite(scene, "Rage", o.transform(), {0, 0}, "boss2_rage", {3.0f, 2.6f},
                       Color::White().WithAlpha(0));
            constexpr Vector2 kBody{2.4f, 1.9f};
            MakeSprite(scene, "Body", o.transform(), {0, 0}, "boss2", kBody);
            Boss2& boss = o.AddComponent<Boss2>();
            // Half the view's height times the reference width over height gives half its width.
            // Taking off half the body, 1.2, keeps the whole hull in view at either end of its
            // wandering: a half width of 3 would leave a reach of 1.8.
            constexpr float kHalfWidth =
                look::kCameraHalfHeight * look::kReferenceWidth / look::kReferenceHeight;
            boss.wanderReach = kHalfWidth - kBody.x / 2;
            boss.fire = FireStoneTemplate();

            Animator& anim = o.AddComponent<Animator>();
            // Layer 1 here and layer 2 for the anger let a hit and a throw overlap. They share the
            // body without a clash, since the hit drives its alpha and x while the anger drives
            // its scale.
            anim.AddState(HitFlash("Boss2_Getting_Dmg", 1, *o.GetComponent<AudioSource>()));
            // It swells with rage and, at the peak, throws.
            AnimState angry{"Boss2_Getting_Angry", 1.0f, false, {}, {}, {}};
            angry.tracks.push_back(
                {"Body", AnimProperty::Scale, {{0, 1}, {0.35f, 1.14f}, {0.5f, 0.96f}, {1.0f, 1}}});
            // The glow begins at 0.45 and ends at 0.6, never at 0, so this clip does not fade it
            // out; only the sprite's starting alpha hides it before the first rage.
            angry.tracks.push_back({"Rage", AnimProperty::Alpha, {{0, 0.45f}, {0.4f, 1}, {1.0f, 0.6f}}});
            // The throw hangs on the clip: the stone leaves at 0.45 s, between the fullest swell
            // at 0.35 and the recoil at 0.5. Changing those keys means moving this event with
            // them.
            angry.events.push_back({0.45f, [self = Ref<Boss2>(boss)] {
                                      if (self) self->Spawn_Fire_Stone();
                                    }});
            angry.layer = 2;
            anim.AddState(std::move(angry));

            GameObject& hand = scene.CreateObject("FireStoneLocation", &o.transform());
            hand.transform().SetLocalPosition({0, -0.75f});
            boss.fireStoneLocation = hand;

            boss.myProgressBar = MakeHealthBar(scene, o.transform(), 1.1f, kBoss2Bar);
            return o;
          }};
}

Template LazerTemplate() {
  return {
      "Lazer", [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("Lazer");
        o.tag = "Killable";
        BoxCollider2D& trigger = o.AddComponent<BoxCollider2D>();
        trigger.size = {0.34f, kBeamLength};
        // The object's origin is the muzzle end: a box 9.5 long, shifted down by 4.75, spans 0 to
        // -9.5, and the beam sprite is placed the same way. The box sits on the root, so the
        // tracks that narrow the sprite leave its width of 0.34 unchanged.
        trigger.offset = {0, -kBeamLength / 2};
        MakeSprite(scene, "Beam", o.transform(), {0, -kBeamLength / 2}, "laser_beam", {0.75f, kBeamLength});
        MakeSprite(scene, "Flash", o.transform(), {0, 0}, "laser_flash", {1.0f, 1.0f});
        AudioSource& audio = o.AddComponent<AudioSource>();
        Animator& anim = o.AddComponent<Animator>();
        // Snaps open from a thread, then hums.
        AnimState fire{"Fire", 0.12f, false, "Hum", {}, {}};
        fire.tracks.push_back({"Beam", AnimProperty::ScaleX, {{0, 0.15f}, {0.12f, 1}}});
        fire.tracks.push_back({"Flash", AnimProperty::Scale, {{0, 0.4f}, {0.12f, 1.25f}}});
        fire.events.push_back(hazard_parts::SoundAt(0, audio, {"laser"}));
        anim.AddState(std::move(fire));
        AnimState hum{"Hum", 0.18f, true, {}, {}, {}};
        hum.tracks.push_back({"Beam", AnimProperty::ScaleX, {{0, 1}, {0.09f, 0.86f}, {0.18f, 1}}});
        hum.tracks.push_back({"Flash", AnimProperty::Scale, {{0, 1.25f}, {0.09f, 1.05f}, {0.18f, 1.25f}}});
        anim.AddState(std::move(hum));
        anim.defaultState = "Fire";
        return o;
      }};
}

Template FireStoneTemplate() {
  return {"FireStone", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("FireStone");
            // The crash picture also looks for this tag when it keeps what ended the run in view.
            o.tag = "Killable";
            o.AddComponent<CircleCollider2D>().radius = 0.3f;
            MakeSprite(scene, "Flame", o.transform(), {0, 0}, "fire_stone", {0.95f, 0.95f});
            Fire_Stone_Logic& stone = o.AddComponent<Fire_Stone_Logic>();
            stone.exlopsionEffect = BurstTemplate("burst", 1.8f);
            Animator& anim = o.AddComponent<Animator>();
            AnimState burn{"Burn", 0.4f, true, {}, {}, {}};
            // Only the flame sprite pulses; the trigger on the root keeps its radius of 0.3.
            burn.tracks.push_back({"Flame", AnimProperty::Scale, {{0, 1}, {0.2f, 1.09f}, {0.4f, 1}}});
            anim.AddState(std::move(burn));
            anim.defaultState = "Burn";
            return o;
          }};
}

Template BulletTemplate() {
  return {"Bullet", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Bullet");
            o.AddComponent<Rigidbody2D>().bodyType = BodyType::Dynamic;
            o.AddComponent<CircleCollider2D>().radius = 0.1f;
            o.AddComponent<Bullet>().explosionEffect = BurstTemplate("burst", 1.0f);
            // Under the ship it leaves from.
            MakeSprite(scene, "Bolt", o.transform(), {0, 0.05f}, "bullet", {0.36f, 0.36f}).sortingOrder = 4;
            return o;
          }};
}

void BuildBossSpawner(Scene& scene, Manager& manager) {
  GameObject& o = scene.CreateObject("BossSpawner");
  // Two units above the view is enough for the tallest sprite, the second boss's glow, which
  // reaches 2.6 / 2 = 1.3 below its centre.
  o.transform().SetPosition(kSpawnerAt);
  BossSpawner& spawner = o.AddComponent<BossSpawner>();
  spawner.bosses = {Boss1Template(), Boss2Template()};
  GameObject& destination = scene.CreateObject("BossFirstDestination");
  destination.transform().SetPosition(kDestination);
  spawner.bossFirstDestination = destination;
  manager.bossSpawner = spawner;
}
