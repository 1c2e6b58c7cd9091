#include "setup/Starfield.h"

#include "hazards/Star.h"
#include "hazards/planetObstacle.h"
#include "hazards/startGenerator.h"
#include "platform/core/draw.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "setup/Look.h"

namespace {

// Under everything else in the scene, stars under planets: the stars then follow one another in
// the draw list, whatever planets are made between them, and go to the renderer together.
constexpr int kStarsOrder = -20;
constexpr int kPlanetsOrder = -10;

// Drawn sizes at scale 1; the generator scales stars to 0.02-0.1 and planets to 0.2-0.4.
constexpr float kStarSize = 1.8f;
constexpr float kPlanetSize = 3;

// Pale enough to stay in the background on the night sky.
constexpr Color kStarTints[] = {
    {1, 1, 1, 0.9f},          // white
    {0.78f, 0.87f, 1, 0.9f},  // pale blue
    {0.87f, 0.8f, 1, 0.9f},   // pale lilac
    {1, 0.93f, 0.74f, 0.9f},  // pale gold
};

Template StarTemplate() {
  return {"Star", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Star");
            SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
            sprite.size = {kStarSize, kStarSize};
            sprite.sortingOrder = kStarsOrder;
            o.AddComponent<Star>().starShapes = {{"star"}, {"star_sparkle"}, {"star_diamond"}};
            return o;
          }};
}

Template PlanetTemplate(const char* picture) {
  return {picture, [picture](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Planet");
            SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
            sprite.sprite = {picture};
            sprite.size = {kPlanetSize, kPlanetSize};
            sprite.sortingOrder = kPlanetsOrder;
            o.AddComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
            o.AddComponent<planetObstacle>();
            return o;
          }};
}

}  // namespace

GameObject& BuildStarfield(Scene& scene) {
  GameObject& o = scene.CreateObject("StarGenerator");
  // Just above the top edge, so that even the largest planet comes in from out of sight.
  o.transform().SetPosition({0, look::kCameraHalfHeight + kPlanetSize * startGenerator::maxPlanetSize / 2});
  startGenerator& generator = o.AddComponent<startGenerator>();
  generator.starColors.assign(std::begin(kStarTints), std::end(kStarTints));
  generator.star = StarTemplate();
  generator.planets = {PlanetTemplate("planet_orange"), PlanetTemplate("planet_purple"),
                       PlanetTemplate("planet_teal")};
  return o;
}
