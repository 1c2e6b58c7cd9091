/*
 * Supplies the power-up pickups, the effects worn by the ship, the explosion and the speed
 * streaks. A template is a name with a function that builds a new object in the scene it is given,
 * so nothing exists until that function runs; BuildBlurEffect is the exception and makes its
 * object at once. The builders work alike: a root object, sprites added as named children through
 * Layer, and an Animator whose tracks find those children by name. Loop gives an object one
 * endless default state, while the explosion sets up a single pass of its own.
 */
#include "setup/PickupTemplates.h"

#include <array>
#include <string>

#include "platform/core/anim.h"
#include "platform/core/draw.h"
#include "platform/core/lifetime.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "setup/GateTemplates.h"
#include "setup/HazardParts.h"
#include "setup/Look.h"

namespace {

constexpr float kPickupSize = 0.9f;
// Twice the icon's size, which leaves a rim of 0.45 showing on every side of it.
constexpr float kPickupGlowSize = 1.8f;
// Long enough to cross the view at the slowest speed a run starts with, from above the top edge.
constexpr float kPickupLifetime = 12;

// With the hazards, under the ship and its trail; glows just below what they light.
constexpr int kGlowOrder = 2;
constexpr int kPickupOrder = 3;
constexpr int kUnderShipOrder = 3;
constexpr int kOverShipOrder = 9;
constexpr int kStreaksOrder = -5;  // over the stars, under the gates

struct PickupKind {
  // Serves as the template's name, the object's name and the object's tag, so a change here
  // changes all three.
  const char* tag;
  const char* picture;
  Color glow;
};

// Keep the declared size in step with the rows. With too few rows the array would still compile,
// and the remaining entries would have null for tag and picture.
constexpr std::array<PickupKind, 6> kPickups{{
    {"Shield", "pow_shield", {0.25f, 0.94f, 0.75f, 0.6f}},
    {"Magnet", "pow_magnet", {1, 0.44f, 0.53f, 0.6f}},
    {"SlowMow", "pow_slowmow", {0.42f, 0.72f, 1, 0.6f}},
    {"Boost", "pow_boost", {1, 0.72f, 0.34f, 0.6f}},
    {"Bullet", "pow_bullet", {1, 0.89f, 0.36f, 0.6f}},
    {"Eye", "pow_eye", {0.81f, 0.54f, 1, 0.6f}},
}};

// The name matters beyond this call: the animation tracks find the child by it, so a renamed layer
// needs the same change in its tracks.
SpriteRenderer& Layer(Scene& scene, GameObject& parent, const char* name, const char* picture, Vector2 size,
                      int order, Color tint = Color::White(), Vector2 at = {}) {
  SpriteRenderer& sprite = hazard_parts::MakeSprite(scene, name, parent.transform(), at, picture, size, tint);
  sprite.sortingOrder = order;
  return sprite;
}

// One property of one child, from a value to another and back, over and over.
AnimTrack Swing(const std::string& path, AnimProperty property, float from, float to, float seconds) {
  // Ends on the value it began with, so a loop of the same length has no jump. With 0.85, 1.1 and
  // 1.1 seconds it rises to 1.1 at 0.55 s and is back at 0.85 at 1.1 s.
  return {path, property, {{0, from}, {seconds / 2, to}, {seconds, from}}};
}

// Makes its one state the default, so the motion needs no separate call to play it. The length
// given here should equal the last key of the tracks, or the loop would cut them short or pause on
// their end. Each call adds an Animator, so all tracks of an object go into one call.
void Loop(GameObject& o, float seconds, std::vector<AnimTrack> tracks) {
  Animator& anim = o.AddComponent<Animator>();
  AnimState state{"Idle", seconds, true, {}, std::move(tracks), {}};
  anim.AddState(std::move(state));
  anim.defaultState = "Idle";
}

Template Pickup(const PickupKind& kind) {
  // The kind is captured by value, so the template does not depend on the argument still being
  // there when it is built.
  return {kind.tag, [kind](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject(kind.tag);
            o.tag = kind.tag;
            o.AddComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
            // Gives 0.423, a little inside the icon's half width of 0.45.
            o.AddComponent<CircleCollider2D>().radius = kPickupSize * 0.47f;
            // The trigger stays as it is: only the glow breathes.
            Layer(scene, o, "Glow", "ship_glow", {kPickupGlowSize, kPickupGlowSize}, kGlowOrder, kind.glow);
            Layer(scene, o, "Icon", kind.picture, {kPickupSize, kPickupSize}, kPickupOrder);
            Loop(o, 1.1f, {Swing("Glow", AnimProperty::Scale, 0.85f, 1.1f, 1.1f)});
            o.AddComponent<Lifetime>().seconds = kPickupLifetime;
            return o;
          }};
}

}  // namespace

std::vector<Template> PowerUpPickups() {
  std::vector<Template> out;
  for (const PickupKind& kind : kPickups) out.push_back(Pickup(kind));
  return out;
}

Template ShieldEffectTemplate() {
  return {
      "ShieldEffect", [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("ShieldEffect");
        // The ship is drawn between these two: the glow is under it at order 2, the bubble over it
        // at 9.
        Layer(scene, o, "Glow", "ship_glow", {2.6f, 2.6f}, kGlowOrder, {0.25f, 0.94f, 0.75f, 0.35f});
        Layer(scene, o, "Bubble", "shield_bubble", {1.75f, 1.75f}, kOverShipOrder, {0.55f, 1, 0.88f, 0.95f});
        Loop(o, 1.2f, {Swing("Bubble", AnimProperty::Scale, 1, 1.06f, 1.2f)});
        return o;
      }};
}

Template MagnetEffectTemplate() {
  return {"MagnetEffect", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("MagnetEffect");
            Layer(scene, o, "Ring", "magnet_field", {2.2f, 2.2f}, kUnderShipOrder,
                  Color::White().WithAlpha(0.35f));
            // The moving ring, over the still one. It shrinks from 1.1 to 0.45 and is fully
            // transparent at both ends of the loop, which hides the jump back to full size.
            Layer(scene, o, "Field", "magnet_field", {2.6f, 2.6f}, kUnderShipOrder);
            // Rings closing in on the ship, the way the coins come.
            Loop(o, 0.9f,
                 {{"Field", AnimProperty::Scale, {{0, 1.1f}, {0.9f, 0.45f}}},
                  {"Field", AnimProperty::Alpha, {{0, 0}, {0.3f, 0.9f}, {0.9f, 0}}}});
            return o;
          }};
}

Template SlowMowEffectTemplate() {
  return {"SlowMowEffect", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("SlowMowEffect");
            // A pool of tint around the ship rather than over the whole view, which would cost a
            // full-screen blend every frame.
            Layer(scene, o, "Aura", "slowmow_aura", {3.2f, 3.2f}, kGlowOrder);
            // Both swings last 1.6 s, so the aura is at its strongest just when it is at its
            // widest.
            Loop(o, 1.6f,
                 {Swing("Aura", AnimProperty::Alpha, 0.65f, 1, 1.6f),
                  Swing("Aura", AnimProperty::Scale, 1, 1.05f, 1.6f)});
            return o;
          }};
}

Template BoostEffectTemplate() {
  return {
      "BoostEffect", [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("BoostEffect");
        // The nozzle sits under the ship's tail, the jet runs up from it along the effect's axis.
        Layer(scene, o, "Flame", "boost_flame", {0.72f, 1.5f}, kUnderShipOrder, Color::White(), {0, 1.0f});
        // Each flame's centre is set from its height so that both start at one nozzle: 1.0 - 0.75
        // = 0.25 for the outer one, 0.72 - 0.475 = 0.245 for this one. Changing a height means
        // moving the centre too.
        Layer(scene, o, "Core", "boost_flame", {0.4f, 0.95f}, kUnderShipOrder, {1, 0.97f, 0.85f, 0.9f},
              {0, 0.72f});
        // The two swing against each other: the flame starts short and stretches while the core
        // starts long and shrinks, which gives a flicker.
        Loop(o, 0.14f,
             {Swing("Flame", AnimProperty::ScaleY, 1, 1.14f, 0.14f),
              Swing("Core", AnimProperty::ScaleY, 1.1f, 0.92f, 0.14f)});
        return o;
      }};
}

Template ExplosionEffectTemplate() {
  return {"Explosion", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Explosion");
            Layer(scene, o, "Wave", "shockwave", {2.0f, 2.0f}, 20);
            Animator& anim = o.AddComponent<Animator>();
            // Plays once. The wave stays opaque for the first 0.25 s and fades over the rest while
            // it keeps growing.
            anim.AddState({"Blast",
                           0.7f,
                           false,
                           {},
                           {{"Wave", AnimProperty::Scale, {{0, 0.3f}, {0.7f, 2.8f}}},
                            {"Wave", AnimProperty::Alpha, {{0, 1}, {0.25f, 1}, {0.7f, 0}}}},
                           {}});
            anim.defaultState = "Blast";
            // The burst is built on the spot and attached to the root, so placing the explosion
            // places the burst with it.
            BurstTemplate("burst", 2.4f).build(scene).transform().SetParent(&o.transform(), false);
            return o;
          }};
}

GameObject& BuildBlurEffect(Scene& scene) {
  GameObject& o = scene.CreateObject("BlurEffect");
  // Streaks of different lengths and paces soon fall out of step with one another.
  struct Streak {
    // A shorter time means a faster streak, as all of them cover the same distance.
    float x, length, seconds, alpha;
  };
  static constexpr std::array<Streak, 10> kStreaks{{
      {-2.55f, 2.2f, 0.42f, 0.55f},
      {-1.95f, 1.6f, 0.36f, 0.4f},
      {-1.35f, 2.6f, 0.5f, 0.6f},
      {-0.8f, 1.4f, 0.33f, 0.35f},
      {-0.25f, 2.0f, 0.46f, 0.45f},
      {0.3f, 1.7f, 0.39f, 0.4f},
      {0.85f, 2.4f, 0.48f, 0.6f},
      {1.4f, 1.5f, 0.35f, 0.35f},
      {1.95f, 2.2f, 0.44f, 0.55f},
      {2.6f, 1.8f, 0.38f, 0.45f},
  }};
  // Far enough out to hide the loop's jump from bottom to top. The longest streak is 2.6, half of
  // it 1.3, so at 1.5 past the edge every streak is out of view at both ends; a streak longer than
  // 3 would need more.
  const float top = look::kCameraHalfHeight + 1.5f;
  for (size_t i = 0; i < kStreaks.size(); ++i) {
    const Streak& s = kStreaks[i];
    const std::string name = "Streak" + std::to_string(i);
    SpriteRenderer& line = Layer(scene, o, name.c_str(), "speed_streak", {0.07f, s.length}, kStreaksOrder,
                                 Color::White().WithAlpha(s.alpha), {s.x, top});
    // Every streak has its own Animator, because a state has a single length and these repeat at
    // different ones.
    Loop(line.gameObject(), s.seconds, {{"", AnimProperty::PositionY, {{0, top}, {s.seconds, -top}}}});
  }
  o.SetActive(false);
  return o;
}
