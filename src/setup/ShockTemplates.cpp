#include "hazards/ElectricChocObstacle.h"
#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/lifetime.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "setup/Clips.h"
#include "setup/HazardParts.h"
#include "setup/HazardTemplates.h"

using hazard_parts::MakeSprite;

namespace {

constexpr Color kElectric{0.369f, 0.906f, 1.0f, 1};  // #5ee7ff

// A shock marks its place for this long, harmless, then strikes: the camera shakes at that
// moment too. The strike is deadly only while it flashes.
constexpr float kWarnFor = 1.5f;
constexpr float kStrikeFor = 0.3f;
constexpr float kShockLife = 2.2f;

AnimState ShockClip(AudioSource& audio) {
  const float strike = kWarnFor, over = kWarnFor + kStrikeFor;
  AnimState s{"Strike", kShockLife, false, {}, {}, {}};
  // The marker closes in on the circle the strike will cover and brightens, then gives way.
  s.tracks.push_back({"Marker", AnimProperty::Scale, {{0, 1.7f}, {strike, 0.92f}}});
  s.tracks.push_back(
      {"Marker", AnimProperty::Alpha, {{0, 0.35f}, {strike * 0.7f, 0.9f}, {strike, 1}, {strike, 0}}});
  s.tracks.push_back(
      {"Strike", AnimProperty::Active, {{0, 0}, {strike, 0}, {strike, 1}, {over, 1}, {over, 0}}});
  // The flash at the spot and the bolt coming down onto it flicker out; the flash's own scale
  // stays, as it carries the deadly circle.
  s.tracks.push_back({"Strike", AnimProperty::Alpha, {{strike, 1}, {strike + 0.1f, 0.7f}, {over, 0}}});
  s.tracks.push_back({"Strike/Bolt",
                      AnimProperty::Alpha,
                      {{strike, 1}, {strike + 0.08f, 0.35f}, {strike + 0.14f, 1}, {over, 0.2f}}});
  s.events.push_back(hazard_parts::SoundAt(strike, audio, {"shock"}));
  return s;
}

}  // namespace

Template WarningSignTemplate() {
  return {"WarningSign", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("WarningSign");
            o.AddComponent<Rigidbody2D>();
            SpriteRenderer& sign = o.AddComponent<SpriteRenderer>();
            sign.sprite = {"warning_sign"};
            sign.size = {2.4f, 1.2f};
            sign.sortingOrder = hazard_parts::kOrder;
            AudioSource& audio = o.AddComponent<AudioSource>();
            Animator& anim = o.AddComponent<Animator>();
            AnimState alert = clips::Pulse("Alert", "", 1.1f, 0.5f);
            alert.events.push_back(hazard_parts::SoundAt(0, audio, {"warning"}));
            alert.next = "Pulse";
            anim.AddState(std::move(alert));
            AnimState pulse = clips::Pulse("Pulse", "", 1.1f, 0.5f);
            pulse.loop = true;
            anim.AddState(std::move(pulse));
            anim.defaultState = "Alert";
            return o;
          }};
}

Template ElectricShockTemplate() {
  return {"ElectricShock", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("ElectricShock");
            o.AddComponent<ElectricChocObstacle>();
            MakeSprite(scene, "Marker", o.transform(), {0, 0}, "shock_target", {1.3f, 1.3f});
            GameObject& strike =
                MakeSprite(scene, "Strike", o.transform(), {0, 0}, "shock_flash", {1.8f, 1.8f}).gameObject();
            strike.tag = "Killable";
            strike.AddComponent<CircleCollider2D>().radius = 0.6f;
            // From above, ending on the spot.
            MakeSprite(scene, "Bolt", strike.transform(), {0, 1.0f}, "electric", {1.3f, 2.4f}, kElectric);
            strike.SetActive(false);
            AudioSource& audio = o.AddComponent<AudioSource>();
            Animator& anim = o.AddComponent<Animator>();
            anim.AddState(ShockClip(audio));
            anim.defaultState = "Strike";
            o.AddComponent<Lifetime>().seconds = kShockLife;
            return o;
          }};
}
