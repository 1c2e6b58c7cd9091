#include "hazards/startGenerator.h"

#include <string_view>

#include "gates/Blocks.h"
#include "platform/core/draw.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "run/Manager.h"

namespace {

constexpr float kMinStarSize = 0.02f;
constexpr float kMinPlanetSize = 0.2f;
constexpr float kScatteredStarLifetime = 10;
// A star or planet lives this many seconds per unit of the speed at which it was made.
constexpr float kLifetimePerSpeed = 2.5f;
constexpr float kShortestPlanetWait = 2.0f;
// Planets keep this far from the right box of the row on screen, so that they never hide it.
constexpr float kRightBoxClearance = 1.0f;
constexpr float kNoRightBox = 100.0f;

bool ActiveSceneIs(std::string_view name) { return SceneManager::GetActiveScene()->name() == name; }

}  // namespace

void startGenerator::Awake() {
  if (starColors.empty()) return;
  for (int i = 0; i < initStarsCount; ++i) {
    const Vector2 at{Random::Range(-maxX, maxX), Random::Range(-maxX, maxX)};
    Destroy(Place(star, at, kMinStarSize, maxStarSize), kScatteredStarLifetime);
  }
  // Outside the game scene nobody starts a run, and the sky should still move.
  if (!ActiveSceneIs("MainGame")) Manager::isGameStarted = true;
}

void startGenerator::Start() {
  spawnStars();
  InvokeRepeating([this] { spawnStars(); }, starSpawnTimer, starSpawnTimer);
  isSpawned = false;
}

void startGenerator::FixedUpdate() {
  if (!isSpawned && ActiveSceneIs("MainMenu")) StartRoutine(SpawnPlanet());
}

void startGenerator::spawnStars() {
  if (!Manager::isGameStarted || starColors.empty()) return;
  const Vector2 at{Random::Range(-maxX, maxX), transform().position().y};
  Destroy(Place(star, at, kMinStarSize, maxStarSize), kLifetimePerSpeed * Manager::speed);
}

Routine startGenerator::SpawnPlanet() {
  isSpawned = true;
  if (planetSpawnTimer > kShortestPlanetWait) planetSpawnTimer -= planetSpawnDecreaseRate;
  const GameObject* row = FindWithTag("blocks");
  const Blocks* blocks = row ? row->GetComponent<Blocks>() : nullptr;
  const float keepClear = blocks ? blocks->rightBoxPos.x : kNoRightBox;
  float x = Random::Range(-maxX, maxX);
  while (keepClear - kRightBoxClearance < x && x < keepClear + kRightBoxClearance)
    x = Random::Range(-maxX, maxX);
  if (planets.empty() || starColors.empty()) co_return;  // and no planet ever comes
  const Template& planet = planets[static_cast<size_t>(Random::Range(0, static_cast<int>(planets.size())))];
  Destroy(Place(planet, {x, transform().position().y}, kMinPlanetSize, maxPlanetSize),
          kLifetimePerSpeed * Manager::speed);
  co_await Wait(planetSpawnTimer);
  isSpawned = false;
}

GameObject& startGenerator::Place(const Template& tmpl, Vector2 position, float smallest, float largest) {
  GameObject& copy = Instantiate(tmpl, position, 0, &transform());
  const Color tint = starColors[static_cast<size_t>(Random::Range(0, static_cast<int>(starColors.size())))];
  copy.GetComponent<SpriteRenderer>()->color = tint;
  const float s = Random::Range(smallest, largest);
  copy.transform().SetLocalScale({s, s});
  return copy;
}
