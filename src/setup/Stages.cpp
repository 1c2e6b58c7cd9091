#include "setup/Stages.h"

#include <algorithm>
#include <array>

#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "hazards/BossProgressBar.h"
#include "hazards/BossSpawner.h"
#include "hazards/ObstacleRespawner.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "run/FirstHints.h"
#include "run/Manager.h"
#include "setup/HazardParts.h"
#include "setup/HazardTemplates.h"
#include "setup/PickupTemplates.h"
#include "ship/Touch.h"

namespace {

constexpr Vector2 kShipAt{0, -3.3f};

void HoldGeneration(Manager& m) {
  m.StopAllRoutines();
  m.genAllFunctionCalled = true;
}

// A five by five grid, brought down by `drop` from where grids come in: by default so that its
// last row is about to reach the ship.
void LetterGrid(Manager& m, float drop = 6.2f) {
  m.shortletterBlocksNumber = 5;
  m.GenerateColor();
  m.GenerateLetterBlock();
  if (m.newBlock) m.newBlock->transform().SetPosition(m.newBlock->transform().position() - Vector2{0, drop});
  if (m.newEqBlock)
    m.newEqBlock->transform().SetPosition(m.newEqBlock->transform().position() - Vector2{0, drop});
}

// One obstacle built for the hardest difficulty, made by the spawner as its turn would, then
// brought down into view above the ship.
// An answer row of four boxes brought down into view above the ship.
void AnswerRow(Manager& m, float drop = 6.2f) {
  m.blockslength = 4;
  m.GenerateColor();
  m.GenerateBlock();
  for (const Ref<GameObject>& made : {m.newBlock, m.newEqBlock}) {
    if (made) made->transform().SetPosition(made->transform().position() - Vector2{0, drop});
  }
}

void Obstacle(Manager& m, const Template& obstacle, float height = 1.8f) {
  ObstacleRespawner* spawner = m.spawner.get();
  if (!spawner) return;
  ObstacleRespawner::partsCountToEnable = 4;
  Transform& at = spawner->transform();
  GameObject& copy = spawner->Instantiate(obstacle, at.position(), 0, &at);
  copy.transform().SetPosition({at.position().x, height});
  spawner->Destroy(copy, 4 * Manager::speed);
}

void Volley(Manager& m, int shocks) {
  if (m.spawner) m.StartRoutine(m.spawner->GenerateElectricChocs(shocks, 2.0f));
}

// A boss brought straight to its spot: awake from the next frame, the ship a little aside.
void BossAtItsSpot(Manager& m, int16_t index) {
  BossSpawner* spawner = m.bossSpawner.get();
  if (!spawner || !spawner->bossFirstDestination) return;
  spawner->SpawnBoss(index, m);
  GameObject* boss = index == 0 ? (spawner->boss1Script ? &spawner->boss1Script->gameObject() : nullptr)
                                : (spawner->boss2Script ? &spawner->boss2Script->gameObject() : nullptr);
  if (boss) boss->transform().SetPosition(spawner->bossFirstDestination->transform().position());
  if (m.touch && m.touch->player) m.touch->player->transform().SetPosition(kShipAt + Vector2{1.9f, 0});
}

// Three bullets on their way up from the ship, as the Bullet power-up fires them.
void Bullets(Manager& m) {
  if (!m.touch || !m.touch->player || !m.touch->bullet) return;
  Transform& ship = m.touch->player->transform();
  for (int i = 0; i < 3; ++i) {
    GameObject& bullet =
        m.touch->Instantiate(m.touch->bullet, ship.position() + Vector2{0, 0.4f + 1.6f * i}, 0, &ship);
    m.touch->Destroy(bullet, 3);
  }
}

void Boss1Fires(Manager& m) {
  BossAtItsSpot(m, 0);
  if (m.bossSpawner && m.bossSpawner->boss1Script) m.bossSpawner->boss1Script->Lazer();
  Bullets(m);
}

// The second boss throws at once; angry, it has lost half its health and throws two.
void Boss2Throws(Manager& m, bool angry) {
  BossAtItsSpot(m, 1);
  Boss2* boss = m.bossSpawner ? m.bossSpawner->boss2Script.get() : nullptr;
  if (!boss) return;
  if (angry) {
    // Shown first: the bar's set-up fills it when it is first shown.
    if (boss->myProgressBar) boss->myProgressBar->gameObject().SetActive(true);
    for (int hit = 0; hit < 10; ++hit) boss->getHit(5);
    if (auto* anim = boss->GetComponent<Animator>()) anim->Play("Boss2_Getting_Angry", 2, 0);
  } else {
    boss->Spawn_Fire_Stone();
    Bullets(m);
  }
}

// Every pickup in a row across the view, standing still a little above the ship.
void Pickups(Manager& m) {
  const std::vector<Template> pickups = PowerUpPickups();
  for (size_t i = 0; i < pickups.size(); ++i) {
    const float x = -2.25f + 0.9f * static_cast<float>(i);
    m.Instantiate(pickups[i], {x, kShipAt.y + 2.2f}, 0, nullptr);
  }
}

// The named pickups made on the ship, which takes them at the next physics step.
void Wear(Manager& m, std::initializer_list<std::string_view> kinds) {
  if (!m.touch || !m.touch->player) return;
  for (const Template& pickup : PowerUpPickups()) {
    if (std::find(kinds.begin(), kinds.end(), pickup.name) != kinds.end())
      m.Instantiate(pickup, m.touch->player->transform().position(), 0, nullptr);
  }
}

// The heaviest moment of a boss fight: the second boss angry, throwing its two stones, two streams of
// bullets at it, a magnet pulling a group of coins in, and three bars running. The Shield keeps the
// ship for the moment's length.
void BossFightAtItsHeaviest(Manager& m) {
  Boss2Throws(m, true);
  Wear(m, {"Shield", "Magnet", "Bullet"});
  Wear(m, {"Bullet"});
  GameObject& holder = m.scene().CreateObject("StageCoins");
  constexpr std::array<Vector2, 5> kCoins{{{-1, 0}, {-0.5f, 0.5f}, {0, 1}, {0.5f, 0.5f}, {1, 0}}};
  hazard_parts::MakeCoinGroup(m.scene(), "Coins", holder.transform(), kCoins)
      .transform()
      .SetPosition(kShipAt + Vector2{0, 2.5f});
}

struct Stage {
  std::string_view name;
  void (*setUp)(Manager&);
};

constexpr Stage kStages[] = {
    {"letters", [](Manager& m) { LetterGrid(m); }},
    {"volley", [](Manager& m) { Volley(m, 3); }},
    {"square", [](Manager& m) { Obstacle(m, SquareBandTemplate()); }},
    {"circle", [](Manager& m) { Obstacle(m, CircleObstacleTemplate()); }},
    {"blackhole", [](Manager& m) { Obstacle(m, BlackHoleTemplate()); }},
    {"rocks", [](Manager& m) { Obstacle(m, AsteroidsTemplate()); }},
    {"pocket", [](Manager& m) { Obstacle(m, AsteroidsWithPowerUpTemplate()); }},
    {"planet", [](Manager& m) { Obstacle(m, PlanetObstacleTemplate()); }},
    {"boss1", [](Manager& m) { Boss1Fires(m); }},
    {"boss2", [](Manager& m) { Boss2Throws(m, false); }},
    {"boss2angry", [](Manager& m) { Boss2Throws(m, true); }},
    {"powerups", Pickups},
    // The ship in its Shield, Magnet and SlowMow at once, with rocks and their coins coming.
    {"wearing",
     [](Manager& m) {
       Wear(m, {"Shield", "Magnet", "SlowMow"});
       Obstacle(m, AsteroidsTemplate(), 3.0f);
     }},
    // The Eye taken as an answer row comes: every box tinted, the right one marked.
    {"eye",
     [](Manager& m) {
       AnswerRow(m);
       Wear(m, {"Eye"});
     }},
    // A Boost taken at once: a second of crawl, then the race with its flames and streaks.
    {"boost", [](Manager& m) { Wear(m, {"Boost"}); }},
    {"heaviest", [](Manager& m) { BossFightAtItsHeaviest(m); }},
    // The busiest moment the game has, all on screen for a second and a half before anything
    // reaches the ship: a five by five grid, a full band over it, a ring with its seekers and a
    // volley of shocks on the way.
    {"crowded",
     [](Manager& m) {
       LetterGrid(m, 3.6f);
       Obstacle(m, SquareBandTemplate(), 2.6f);
       Obstacle(m, CircleObstacleTemplate(), 3.8f);
       Volley(m, 3);
     }},
};

}  // namespace

const std::vector<std::string_view>& StageNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Stage& stage : kStages) out.push_back(stage.name);
    return out;
  }();
  return names;
}

bool SetUpStage(Scene& scene, std::string_view name) {
  Manager* m = scene.FindObjectOfType<Manager>();
  Touch* touch = scene.FindObjectOfType<Touch>();
  const auto& names = StageNames();
  if (!m || !touch || std::find(names.begin(), names.end(), name) == names.end()) return false;
  if (!touch->player) touch->SpawnPlayerPoint(Vector3(kShipAt - Vector2{0, Touch::kShipOffset}));
  HoldGeneration(*m);
  // A stage shows its moment as a player who knows the game sees it, with no first-run hint over it.
  if (auto* hints = scene.FindObjectOfType<FirstHints>()) hints->gameObject().SetActive(false);
  for (const Stage& stage : kStages) {
    if (stage.name == name) stage.setUp(*m);
  }
  return true;
}
