#include "setup/HazardTemplates.h"

#include <array>
#include <cmath>
#include <numbers>

#include "hazards/BlackHoleObstacle.h"
#include "hazards/CameraShake.h"
#include "hazards/CircleObstacle.h"
#include "hazards/FollowThePlayer.h"
#include "hazards/GeneralObstacleMovment.h"
#include "hazards/ObstacleRespawner.h"
#include "hazards/SquareObstacle.h"
#include "hazards/planetObstacle.h"
#include "platform/core/physics.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "run/Manager.h"
#include "setup/GateTemplates.h"
#include "setup/HazardParts.h"
#include "setup/Look.h"
#include "setup/PickupTemplates.h"

using hazard_parts::MakeCoinGroup;
using hazard_parts::MakeKillable;
using hazard_parts::MakeSprite;

namespace {

// Where obstacles enter: high enough that the tallest one is still out of view when it is made.
constexpr float kEntryHeight = look::kCameraHalfHeight + 2.5f;

constexpr float kSquareSize = 0.8f;
constexpr float kOrbSize = 0.55f;
constexpr float kSeekerSize = 0.6f;

GameObject& MakeFallingRoot(Scene& scene, const char* name) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<Rigidbody2D>();
  return o;
}

GameObject& MakeHiddenGroup(Scene& scene, const char* name, Transform& parent) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.SetActive(false);
  return o;
}

// Orbs around a centre, the two places nearest the bottom left open: a way in and out.
void MakeRing(Scene& scene, Transform& set, Vector2 centre, float radius, int places) {
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(places);
  for (int i = 1; i < places - 1; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 + (static_cast<float>(i) + 0.5f) * step;
    MakeKillable(scene, "Orb", set, centre + Vector2{std::cos(angle), std::sin(angle)} * radius, "hazard_orb",
                 kOrbSize, kOrbSize * 0.36f);
  }
}

void MakeSeeker(Scene& scene, Transform& set, Vector2 at) {
  MakeKillable(scene, "Seeker", set, at, "hazard_seeker", kSeekerSize, kSeekerSize * 0.36f)
      .AddComponent<FollowThePlayer>();
}

GameObject& MakeCircleSet(Scene& scene, CircleObstacle& obstacle, const char* name) {
  GameObject& set = MakeHiddenGroup(scene, name, obstacle.transform());
  obstacle.circleSets.emplace_back(set);
  return set;
}

template <size_t N>
void MakeCoinSet(Scene& scene, CircleObstacle& obstacle, const char* name, const std::array<Vector2, N>& at) {
  GameObject& set = MakeCoinGroup(scene, name, obstacle.transform(), at);
  set.SetActive(false);
  obstacle.coinsSet.emplace_back(set);
}

struct Rock {
  Vector2 at;
  float size;
};

template <size_t N>
void MakeRocks(Scene& scene, Transform& parent, const std::array<Rock, N>& rocks) {
  for (const Rock& rock : rocks) {
    GameObject& o =
        MakeKillable(scene, "Asteroid", parent, rock.at, "asteroid", rock.size, rock.size * 0.38f);
    o.transform().SetLocalRotation(Random::Range(0.0f, 360.0f));
  }
}

}  // namespace

Template SquareBandTemplate() {
  return {"SquareBand", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("SquareBand");
            SquareObstacle& band = o.AddComponent<SquareObstacle>();
            // Each part on a height of its own, so that the ship dodges them one after the other.
            for (const float y : {1.2f, 0.4f, -0.4f, -1.2f}) {
              GameObject& part = MakeSprite(scene, "Square", o.transform(), {0, y}, "hazard_square",
                                            {kSquareSize, kSquareSize})
                                     .gameObject();
              part.tag = "Killable";
              part.AddComponent<BoxCollider2D>().size = {kSquareSize * 0.8f, kSquareSize * 0.8f};
              band.squaresRig.emplace_back(part.AddComponent<Rigidbody2D>());
              part.SetActive(false);
            }
            return o;
          }};
}

Template CircleObstacleTemplate() {
  return {"CircleObstacle", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeFallingRoot(scene, "CircleObstacle");
            CircleObstacle& obstacle = o.AddComponent<CircleObstacle>();
            obstacle.explosionEffect = BurstTemplate();

            MakeRing(scene, MakeCircleSet(scene, obstacle, "Ring").transform(), {0, 0}, 1.2f, 10);
            Transform& guarded = MakeCircleSet(scene, obstacle, "RingAndSeeker").transform();
            MakeRing(scene, guarded, {0, 0}, 1.5f, 12);
            MakeSeeker(scene, guarded, {0, 0});
            Transform& pair = MakeCircleSet(scene, obstacle, "TwoRings").transform();
            MakeRing(scene, pair, {-1.4f, 1.0f}, 0.85f, 8);
            MakeRing(scene, pair, {1.4f, -1.0f}, 0.85f, 8);
            Transform& hunted = MakeCircleSet(scene, obstacle, "RingAndSeekers").transform();
            MakeRing(scene, hunted, {0, 0}, 1.3f, 10);
            MakeSeeker(scene, hunted, {-1.9f, 1.6f});
            MakeSeeker(scene, hunted, {1.9f, 1.6f});

            // Coins that lure the ship close: into a ring, along its sides, under its opening.
            MakeCoinSet<2>(scene, obstacle, "CoinsInside", {{{0, 0.35f}, {0, -0.25f}}});
            MakeCoinSet<4>(scene, obstacle, "CoinsAlongside",
                           {{{2.35f, 0.4f}, {2.35f, 0.95f}, {-2.35f, -0.4f}, {-2.35f, -0.95f}}});
            MakeCoinSet<3>(scene, obstacle, "CoinsBelow", {{{-0.5f, -2.1f}, {0, -1.95f}, {0.5f, -2.1f}}});
            return o;
          }};
}

Template BlackHoleTemplate() {
  return {"BlackHole", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeFallingRoot(scene, "BlackHole");
            BlackHoleObstacle& obstacle = o.AddComponent<BlackHoleObstacle>();
            // Only the dark middle is deadly; the glowing disk around it is there to be skimmed.
            auto hole = [&](Transform& set, Vector2 at, float size) {
              MakeKillable(scene, "Hole", set, at, "black_hole", size, size * 0.24f);
            };
            GameObject& middle = MakeHiddenGroup(scene, "Middle", o.transform());
            hole(middle.transform(), {0, 0}, 2.6f);
            GameObject& sides = MakeHiddenGroup(scene, "Sides", o.transform());
            hole(sides.transform(), {-1.9f, 0}, 1.9f);
            hole(sides.transform(), {1.9f, 0}, 1.9f);
            GameObject& diagonal = MakeHiddenGroup(scene, "Diagonal", o.transform());
            hole(diagonal.transform(), {-1.2f, 1.1f}, 1.7f);
            hole(diagonal.transform(), {1.3f, -1.1f}, 1.7f);
            for (GameObject* set : {&middle, &sides, &diagonal}) obstacle.blackHoleSets.emplace_back(set);
            return o;
          }};
}

Template AsteroidsTemplate() {
  return {"Asteroids", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeFallingRoot(scene, "Asteroids");
            o.AddComponent<GeneralObstacleMovment>();
            MakeRocks<5>(scene, o.transform(),
                         {{{{-2.0f, 0.9f}, 1.1f},
                           {{-0.6f, -0.2f}, 0.75f},
                           {{0.9f, 0.8f}, 0.95f},
                           {{2.1f, -0.4f}, 0.8f},
                           {{0.3f, -1.5f}, 0.6f}}});
            // A lane of coins across the widest gap, between the small rock in the middle and the
            // one up on the right: a ship on it keeps a quarter unit clear of every rock.
            static constexpr std::array<Vector2, 5> kLane{
                {{0.8f, -0.7f}, {0.48f, -0.2f}, {0.15f, 0.3f}, {-0.18f, 0.8f}, {-0.5f, 1.3f}}};
            MakeCoinGroup(scene, "CoinsLane", o.transform(), kLane);
            return o;
          }};
}

Template AsteroidsWithPowerUpTemplate() {
  return {"AsteroidsWithPowerUp", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeFallingRoot(scene, "AsteroidsWithPowerUp");
            o.tag = "ObsContainsPowUp";
            GeneralObstacleMovment& obstacle = o.AddComponent<GeneralObstacleMovment>();
            // A pocket open at the bottom: the ship flies in for the power-up and must get out
            // before the rock that closes it at the top comes down, by one of the two clear lanes
            // (at x = -1.7 and 1.7) between the pocket and the rocks at the edges.
            MakeRocks<5>(scene, o.transform(),
                         {{{{-0.9f, 0.2f}, 0.8f},
                           {{0.9f, 0.2f}, 0.8f},
                           {{0, 1.2f}, 0.85f},
                           {{-2.55f, -0.6f}, 0.7f},
                           {{2.55f, -0.6f}, 0.7f}}});
            GameObject& pocket = scene.CreateObject("PowUpSpawnPos", &o.transform());
            pocket.transform().SetLocalPosition({0, 0.1f});
            obstacle.powUpSpawnPos = pocket;
            obstacle.PowerUps = PowerUpPickups();
            // Coins lead into the pocket from below and out along the lane on the right.
            static constexpr std::array<Vector2, 5> kWay{
                {{0, -1.5f}, {0, -0.85f}, {1.7f, -0.5f}, {1.7f, 0.15f}, {1.7f, 0.8f}}};
            MakeCoinGroup(scene, "CoinsWay", o.transform(), kWay);
            return o;
          }};
}

Template PlanetObstacleTemplate() {
  return {"PlanetObstacle", [](Scene& scene) -> GameObject& {
            GameObject& o = MakeFallingRoot(scene, "PlanetObstacle");
            o.AddComponent<planetObstacle>();
            // How much of each picture the globe fills; a ring around it is only scenery.
            struct Globe {
              const char* picture;
              float radius;
            };
            static constexpr std::array<Globe, 3> kGlobes{
                {{"planet_orange", 0.44f}, {"planet_purple", 0.44f}, {"planet_teal", 0.32f}}};
            const Globe& globe =
                kGlobes[static_cast<size_t>(Random::Range(0, static_cast<int>(kGlobes.size())))];
            const float across = Random::Range(1.2f, 1.7f);
            MakeKillable(scene, "Planet", o.transform(), {Random::Range(-1.4f, 1.4f), 0}, globe.picture,
                         across / (2 * globe.radius), across * 0.47f);
            return o;
          }};
}

ObstacleRespawner& BuildObstacleSpawner(Scene& scene, Manager& manager, CameraShake& camera) {
  GameObject& o = scene.CreateObject("ObstacleRespawner");
  o.transform().SetPosition({0, kEntryHeight});
  ObstacleRespawner& spawner = o.AddComponent<ObstacleRespawner>();
  spawner.randObstacle = {SquareBandTemplate(), CircleObstacleTemplate(),       BlackHoleTemplate(),
                          AsteroidsTemplate(),  AsteroidsWithPowerUpTemplate(), PlanetObstacleTemplate()};
  spawner.electricChoc = ElectricShockTemplate();
  spawner.bewareThunderBlaka = WarningSignTemplate();
  spawner.camScript = camera;
  manager.spawner = spawner;
  return spawner;
}
