/*
 * Pairs each object's name with a function that builds it in a given scene. The ship's root
 * carries the body, the collider, Player and the trail, while its pictures hang below as children.
 * Once those exist, Player is handed references to them and the lists of looks it can switch
 * between. The power-up bar is built the same way, with its manager given the fill and the icon.
 */
#include "setup/ShipTemplates.h"

#include "platform/core/color.h"
#include "platform/core/draw.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "setup/Look.h"
#include "setup/ShipLooks.h"
#include "setup/Widgets.h"
#include "ship/Player.h"
#include "ship/PowerUpPanelManager.h"
#include "ship/TrailDrift.h"

namespace {

constexpr float kShipSize = 0.95f;  // world units

// Draws a square picture under the given parent; callers pass rising orders so that later layers
// cover earlier ones.
SpriteRenderer& Layer(Scene& scene, Transform& ship, const char* name, const char* picture, float size,
                      Color c, int order) {
  GameObject& o = scene.CreateObject(name, &ship);
  SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = {picture};
  sprite.size = {size, size};
  sprite.color = c;
  sprite.sortingOrder = order;
  return sprite;
}

}  // namespace

Template ShipTemplate() {
  // The shop's list is read as the scene is built, so a damaged one stops the build, not a run.
  return {"Player", [trails = ship_looks::TrailLooks()](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Player");
            o.tag = "Player";
            o.AddComponent<Rigidbody2D>().bodyType = BodyType::Dynamic;
            // A radius of 0.285 for a picture 0.95 wide: the circle spans 60% of it, so the
            // picture's rim can overlap a hazard without touching.
            o.AddComponent<CircleCollider2D>().radius = kShipSize * 0.3f;
            Player& player = o.AddComponent<Player>();
            TrailRenderer& trail = o.AddComponent<TrailRenderer>();
            trail.time = 0.6f;
            // Behind the glow at 5 and the skin's layers at 6 to 8.
            trail.sortingOrder = 4;
            o.AddComponent<TrailDrift>();
            // Hangs on the root, not under Skin, so that Skin's children are just the three tinted
            // or plain layers.
            player.glow = Layer(scene, o.transform(), "Glow", "ship_glow", kShipSize * 2.4f,
                                look::kShipPrimary.WithAlpha(0.45f), 5);
            // The skin's layers, in the order the ship's look expects them; the look loaded on the
            // ship's first frame sets their pictures and colours.
            GameObject& skin = scene.CreateObject("Skin", &o.transform());
            Layer(scene, skin.transform(), "Primary", "ship_primary", kShipSize, look::kShipPrimary, 6);
            Layer(scene, skin.transform(), "Secondary", "ship_secondary", kShipSize, look::kShipSecondary, 7);
            Layer(scene, skin.transform(), "Details", "ship_details", kShipSize, Color::White(), 8);
            player.skin = skin;
            player.part1Skin = ship_looks::Part1Sprites();
            player.part2Skin = ship_looks::Part2Sprites();
            player.untouchableSkin = ship_looks::UntouchableSprites();
            // Copied from the list captured when the template was made; building another ship does
            // not read the shop again.
            player.trailSkin = trails;
            // For 0.95 this gives about 0.4 thin and 0.67 wide.
            player.skinThicknessLevel = ship_looks::TrailWidths(kShipSize);
            player.myTrail = trail;
            return o;
          }};
}

Template PowerUpBarTemplate() {
  return {
      "PowerUpBar", [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("PowerUpBar");
        // Small enough that four run side by side in the HUD's band.
        o.AddComponent<RectTransform>().sizeDelta = {190, 48};
        PowerUpPanelManager& bar = o.AddComponent<PowerUpPanelManager>();
        // Positions are centres measured from the left edge: the bar covers 52 to 188 of the 190
        // units, and the icon 1 to 47.
        MakeImage(scene, "Back", o.transform(), {0, 0.5f}, {120, 0}, {136, 22}, "bar_bg");
        // Shares Back's rectangle exactly, so a change to one must be made to both.
        Image& fill = MakeImage(scene, "Fill", o.transform(), {0, 0.5f}, {120, 0}, {136, 22}, "bar_fill");
        fill.fillMethod = FillMethod::Horizontal;
        bar.powerUpProgressBar = fill;
        bar.powerUpImg = MakeImage(scene, "Icon", o.transform(), {0, 0.5f}, {24, 0}, {46, 46}, "pow_shield");
        return o;
      }};
}
