// The two bosses in the game scene: their entry, their attacks, the bullets that bring them down
// and the death that hands the run back to the conductor.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "hazards/BossProgressBar.h"
#include "hazards/BossSpawner.h"
#include "hazards/Fire_Stone_Logic.h"
#include "platform/core/anim.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/sdl/draw_list.h"
#include "run/Manager.h"
#include "setup/BossTemplates.h"
#include "setup/Look.h"
#include "ship/Player.h"
#include "ship/PowerUpsSpawner.h"
#include "ship/Touch.h"
#include "support/game_fixture.h"

namespace {

class BossesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
    HoldGeneration();
  }
  Scene& scene() { return *SceneManager::GetActiveScene(); }
  BossSpawner& spawner() { return *manager().bossSpawner; }
  Vector2 Destination() { return spawner().bossFirstDestination->transform().position(); }

  // Made with the spawner 0.04 from the spot, so the boss wakes in the frame it is made.
  void SpawnerAtTheSpot() { spawner().transform().SetPosition(Destination() + Vector2{0, 0.04f}); }
  Boss& LastBoss(int16_t index) {
    return index == 0 ? static_cast<Boss&>(*spawner().boss1Script) : *spawner().boss2Script;
  }
  template <class B>
  B& Arrived() {
    constexpr int16_t index = std::is_same_v<B, Boss1> ? 0 : 1;
    SpawnerAtTheSpot();
    spawner().SpawnBoss(index, manager());
    return static_cast<B&>(LastBoss(index));
  }
  // The boss of this index arrived at its spot; the second in a fresh run, with no first boss left
  // from the loop's turn before.
  Boss& ArrivedInAFreshRun(int16_t index) {
    if (index == 0) return Arrived<Boss1>();
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    return Arrived<Boss2>();
  }
  // A bullet from below, flown until it is gone.
  void Shoot(Vector2 from) {
    const Ref<GameObject> bullet = scene().Instantiate(manager().touch->bullet, from, 0, nullptr);
    for (int i = 0; i < 120 && bullet; ++i) RunFrames(1);
  }
  int Count(const char* name) {
    int n = 0;
    for (GameObject* root : scene().Roots()) n += root->name == name;
    return n;
  }
  static bool Awake(Boss& boss) {
    return boss.enabled() && boss.myProgressBar->gameObject().activeSelf() &&
           boss.GetComponent<Collider2D>()->enabled();
  }
};

TEST_F(BossesTest, ABossGlidesToItsSpotAtOneUnitASecondAndOnlyThenWakes) {
  for (int16_t index : {0, 1}) {
    SCOPED_TRACE(index);
    const Vector2 from = spawner().transform().position();
    spawner().SpawnBoss(index, manager());
    Boss& boss = LastBoss(index);
    EXPECT_EQ(boss.gameObject().tag, index == 0 ? "Boss1" : "Boss2");
    EXPECT_EQ(boss.transform().parent(), &spawner().transform());
    EXPECT_EQ(boss.man.get(), &manager());
    // The time the glide should take. A distance of 5 at one unit a second gives 5 s, and the
    // checks below then fall at 4.9 s, still gliding, and at 5.1 s, awake.
    const float seconds = Distance(from, Destination()) / BossSpawner::kEntrySpeed;
    RunSeconds(1);
    EXPECT_NEAR(Distance(boss.transform().position(), from), 1, 0.05f);
    EXPECT_FALSE(boss.enabled());
    EXPECT_FALSE(boss.myProgressBar->gameObject().activeSelf());
    EXPECT_FALSE(boss.GetComponent<Collider2D>()->enabled());
    RunSeconds(seconds - 1 - 0.1f);
    EXPECT_FALSE(Awake(boss)) << "still on its way";
    RunSeconds(0.2f);
    EXPECT_TRUE(Awake(boss));
    EXPECT_LE(Distance(boss.transform().position(), Destination()), BossSpawner::kArrivedWithin);
    // Clears the spawner for the second boss, which has to make the same journey from the same
    // start.
    scene().Destroy(boss.gameObject());
    RunFrames(1);
  }
}

TEST_F(BossesTest, ASpawnerWithinReachOfTheSpotWakesTheBossInTheFrameItIsMade) {
  Boss1& boss = Arrived<Boss1>();
  EXPECT_TRUE(Awake(boss));
  EXPECT_FLOAT_EQ(boss.myProgressBar->healthPoints, 100);
  EXPECT_FLOAT_EQ(boss.myProgressBar->progressBarValue->fillAmount, 1);
  // A bullet may meet it in the very next physics step, before any first frame: the hit counts.
  boss.getHit(10);
  RunFrames(2);
  EXPECT_FLOAT_EQ(boss.myProgressBar->healthPoints, 90);
  EXPECT_FLOAT_EQ(boss.myProgressBar->progressBarValue->fillAmount, 0.9f);
}

// On its way in the boss can neither be hit, nor hurt the ship, nor fire.
TEST_F(BossesTest, AnEnteringBossIsHarmlessOutOfReachAndQuiet) {
  spawner().SpawnBoss(0, manager());
  Boss1& boss = *spawner().boss1Script;
  RunSeconds(2.5f);
  // Starts 2 below the boss. At four times the starting speed of 2.6 it climbs about 5 units in
  // the half second that follows, so it ends well above the boss if nothing stops it.
  const Ref<GameObject> bullet = scene().Instantiate(
      manager().touch->bullet, boss.transform().position() - Vector2{0.6f, 2}, 0, nullptr);
  RunSeconds(0.5f);
  EXPECT_GT(bullet->transform().position().y, boss.transform().position().y + 1) << "it flew through";
  EXPECT_FLOAT_EQ(boss.myProgressBar->healthPoints, 100);
  PlaceShip(boss.transform().position());
  RunSeconds(1);
  // About 4 s have passed and the boss must still be gliding. Had it arrived, the checks after
  // this would say nothing about the way in.
  ASSERT_FALSE(Awake(boss));
  EXPECT_FALSE(manager().isLost) << "flown right into it";
  EXPECT_EQ(Count("Lazer"), 0);
}

// Towards the ship's x at a unit a second, within a unit of its spot's height, then two seconds'
// rest before it takes the ship's new x.
TEST_F(BossesTest, AnAwakeBossWandersSidewaysTowardsTheShipAndRestsTwoSecondsBetweenMoves) {
  for (int16_t index : {0, 1}) {
    SCOPED_TRACE(index);
    Boss& boss = ArrivedInAFreshRun(index);
    GameObject& ship = PlaceShip({1.5f, -4});
    Release(ScreenOf({1.5f, -4.5f}));
    ship.GetComponent<Player>()->isShielded = true;  // the attacks go on; the test watches the wander
    RunFrames(1);
    ASSERT_EQ(boss.player.get(), ship.GetComponent<Player>());
    const Vector2 start = boss.transform().position();
    const auto heightKept = [&] { return std::abs(boss.transform().position().y - boss.initYPos) <= 1.01f; };

    RunSeconds(1);
    EXPECT_NEAR(Distance(boss.transform().position(), start), 1, 0.05f);
    EXPECT_GT(boss.transform().position().x, start.x + 0.5f);
    int frames = 0;
    while (std::abs(boss.transform().position().x - 1.5f) > 0.1f && frames++ < 300) {
      RunFrames(1);
      EXPECT_TRUE(heightKept());
    }
    ASSERT_LE(std::abs(boss.transform().position().x - 1.5f), 0.1f) << "it reached the ship's x";

    ship.transform().SetPosition({-2, -4});
    const float rested = boss.transform().position().x;
    RunSeconds(1.9f);
    EXPECT_FLOAT_EQ(boss.transform().position().x, rested) << "resting";
    RunSeconds(1.1f);
    EXPECT_LT(boss.transform().position().x, rested - 0.5f) << "on its way to the ship's new x";
    EXPECT_TRUE(heightKept());
  }
}

// A ship that hugs the right edge: the first boss follows it there (its beam must reach every
// lane), the second stops where its wings are still whole on the screen.
TEST_F(BossesTest, TheSecondBossStopsWhereItsWingsStayOnTheScreenAndTheFirstFollowsTheShipToTheEdge) {
  constexpr float kEdge = look::kCameraHalfHeight * look::kReferenceWidth / look::kReferenceHeight;
  for (int16_t index : {0, 1}) {
    SCOPED_TRACE(index);
    Boss& boss = ArrivedInAFreshRun(index);
    GameObject& ship = PlaceShip({2.7f, -4});
    Release(ScreenOf({2.7f, -4.5f}));
    ship.GetComponent<Player>()->isShielded = true;
    RunSeconds(5);
    const float x = boss.transform().position().x;
    if (index == 0) {
      EXPECT_NEAR(x, 2.7f, 0.1f) << "the first boss is under the ship";
    } else {
      const SpriteRenderer* body = boss.transform().Find("Body")->gameObject().GetComponent<SpriteRenderer>();
      ASSERT_NE(body, nullptr);
      EXPECT_LE(x + body->size.x / 2, kEdge + 0.01f) << "the right wing is cut off by the edge";
      EXPECT_GT(x + body->size.x / 2, kEdge - 0.2f) << "it still comes as close as it can";
    }
  }
}

// The Bullet pickups of a boss fight fall through the boss and its bar: the bar keeps telling the
// health over them.
TEST_F(BossesTest, ABossesHealthBarIsDrawnOverThePickupsFallingThroughIt) {
  for (int16_t index : {0, 1}) {
    SCOPED_TRACE(index);
    Boss& boss = ArrivedInAFreshRun(index);
    RunFrames(1);
    ASSERT_TRUE(Awake(boss));
    const GameObject& bar = boss.myProgressBar->gameObject();
    GameObject& pickup =
        scene().Instantiate(manager().powUpSpawner->ranPowerUp[4], bar.transform().position(), 0, nullptr);
    ASSERT_EQ(pickup.tag, "Bullet");
    RunFrames(1);

    std::vector<Drawable> drawn;
    CollectDrawables(scene(), drawn);
    // Where the parts of an object come in the painting order, back to front.
    const auto places = [&](const GameObject& o) {
      std::vector<size_t> at;
      for (size_t i = 0; i < drawn.size(); ++i) {
        for (const Transform* t = &drawn[i].component->transform(); t; t = t->parent())
          if (&t->gameObject() == &o) at.push_back(i);
      }
      return at;
    };
    const std::vector<size_t> ofBar = places(bar), ofPickup = places(pickup);
    ASSERT_FALSE(ofBar.empty());
    ASSERT_FALSE(ofPickup.empty());
    EXPECT_GT(ofBar.front(), ofPickup.back()) << "the pickup is drawn over the bar";
  }
}

TEST_F(BossesTest, TheFirstBeamComesTwoSecondsAfterWakingThenEverySevenAndLastsThree) {
  // Read before the boss is made, because it wakes in that same frame and its timers count from
  // there.
  const double woke = Time::time();
  Boss1& boss = Arrived<Boss1>();
  std::vector<double> fired, gone;
  Ref<GameObject> beam;
  // Beams start at 2, 9, 16 and 23 s and the first three end at 5, 12 and 19 s. The fourth would
  // last until 26 s, so 25 s sees four starts and three ends.
  while (Time::time() < woke + 25) {
    RunFrames(1);
    // A beam other than the one last noted is a new shot; without the comparison each frame of the
    // same beam would count.
    if (boss.createdLazer && !(boss.createdLazer == beam)) {
      beam = boss.createdLazer;
      fired.push_back(Time::time());
    }
    // Assigned but false means that the beam existed and has been destroyed. The size comparison
    // notes that end once and not again in each frame until the next shot.
    if (beam.assigned() && !beam && gone.size() < fired.size()) gone.push_back(Time::time());
  }
  ASSERT_EQ(fired.size(), 4u);
  ASSERT_EQ(gone.size(), 3u);
  // Tolerance of two and a half frames at 60 a second, about 0.04 s, since a start or an end can
  // only be seen at a frame's edge.
  constexpr double kFrames = 2.5 / 60;
  for (size_t i = 0; i < fired.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(fired[i] - woke, 2 + 7 * static_cast<double>(i), kFrames);
    if (i < gone.size()) {
      EXPECT_NEAR(gone[i] - fired[i], 3, kFrames);
    }
  }
  // The last beam is still burning here, so it can be read.
  EXPECT_EQ(beam->tag, "Killable");
}

TEST_F(BossesTest, TheBeamFollowsTheMuzzleAndTheMuzzleGlowsTheSecondBefore) {
  Boss1& boss = Arrived<Boss1>();
  const Animator& charge = *boss.lazerCharge;
  RunSeconds(0.9f);
  EXPECT_FALSE(charge.isPlaying(Boss1::kChargeState));
  RunSeconds(0.2f);
  EXPECT_TRUE(charge.isPlaying(Boss1::kChargeState)) << "a second before the beam";
  EXPECT_FALSE(boss.createdLazer);
  RunSeconds(1);
  ASSERT_TRUE(boss.createdLazer);
  for (const Vector2 to : {Vector2{1.2f, 1.0f}, Vector2{-0.7f, 2.0f}}) {
    // The boss is moved by hand while the beam burns, and one frame has to be enough for the beam
    // to catch up with the muzzle.
    boss.transform().SetPosition(to);
    RunFrames(1);
    const Vector2 muzzle = boss.lazerSpawnLocation->transform().position();
    EXPECT_NEAR(boss.createdLazer->transform().position().x, muzzle.x, 1e-4f);
    EXPECT_NEAR(boss.createdLazer->transform().position().y, muzzle.y, 1e-4f);
  }
}

// The bar falls by a tenth a bullet on the first boss, by a twentieth on the second; each hit
// plays the boss's flash and the bullet goes with it.
TEST_F(BossesTest, BulletsLowerTheBarAndFlashTheBossUntilTheHealthRunsOut) {
  struct Case {
    int16_t index;
    int hits;
    const char* flash;
    int layer;
  };
  // Ten hits take 10 points each and twenty take 5 each from a health of 100. The flash is looked
  // up on its own animator layer, 0 for the first boss and 1 for the second.
  for (const Case c : {Case{0, 10, "BossBehaviourAnimatino", 0}, Case{1, 20, "Boss2_Getting_Dmg", 1}}) {
    SCOPED_TRACE(c.index);
    Boss& boss = c.index == 0 ? static_cast<Boss&>(Arrived<Boss1>()) : Arrived<Boss2>();
    const Image& fill = *boss.myProgressBar->progressBarValue;
    const Animator& anim = *boss.GetComponent<Animator>();
    for (int hit = 1; hit <= c.hits; ++hit) {
      SCOPED_TRACE(hit);
      // Beside the beam, under the hull.
      Shoot(boss.transform().position() + Vector2{0.8f, -2});
      // What is left over the full count: after hit 3 of 20 the bar stands at 17 / 20 = 0.85.
      EXPECT_NEAR(fill.fillAmount, static_cast<float>(c.hits - hit) / static_cast<float>(c.hits), 1e-4f);
      EXPECT_EQ(anim.currentState(c.layer), c.flash);
    }
    EXPECT_EQ(Count("Bullet"), 0) << "every bullet went with its hit";
    // A little more than the two seconds within which a death sequence ends.
    RunSeconds(2.1f);
    EXPECT_FALSE(scene().FindWithTag(c.index == 0 ? "Boss1" : "Boss2")) << "the last hit was fatal";
  }
}

TEST_F(BossesTest, ABulletDestroysEveryHazardOnItsWayAndFliesOn) {
  Manager& m = manager();
  const int score = m.score;
  const Ref<GameObject> low = MakeThing("Killable", {0, -1});
  const Ref<GameObject> high = MakeThing("Killable", {0, 1});
  const Ref<GameObject> bullet = scene().Instantiate(m.touch->bullet, {0, -3}, 0, nullptr);
  RunFrames(2);
  EXPECT_FLOAT_EQ(bullet->GetComponent<Rigidbody2D>()->velocity.y, 4 * Manager::speed);
  // At 4 * 2.6 = 10.4 units a second this is about 6 units, enough to go from -3 past both
  // hazards. Unlike a hit on a boss, a hit on a hazard does not use the bullet up.
  RunSeconds(0.6f);
  EXPECT_FALSE(low);
  EXPECT_FALSE(high);
  EXPECT_EQ(m.score - score, 20) << "10 a hazard, at a multiplier of 1";
  EXPECT_EQ(Count("Burst"), 2);
  ASSERT_TRUE(bullet);
  EXPECT_GT(bullet->transform().position().y, 1.5f);
}

// The second boss counts its own health, down by whole hit points and modulo 256.
TEST_F(BossesTest, TheSecondBossTurnsAngryAtFiftyAndThenThrowsTwoStonesThroughItsAnger) {
  Boss2& boss = Arrived<Boss2>();
  // Nine hits of 5 leave 100 - 45 = 55, one hit short of the limit. The tenth lands exactly on 50,
  // which shows that 50 itself counts as angry.
  for (int hit = 0; hit < 9; ++hit) boss.getHit(5);
  EXPECT_EQ(boss.healthValue, 55);
  EXPECT_FALSE(boss.isAngry);
  std::vector<double> thrown;
  Ref<GameObject> stone;
  // Steps one frame at a time so that each new stone is noted with the time of the frame in which
  // it appears.
  auto runUntil = [&](double until) {
    while (Time::time() < until) {
      RunFrames(1);
      if (boss.createdFire && !(boss.createdFire == stone)) {
        stone = boss.createdFire;
        thrown.push_back(Time::time());
      }
    }
  };
  const double start = Time::time();
  runUntil(start + 2.2);
  ASSERT_EQ(thrown.size(), 1u) << "the timed call throws while it is calm";
  boss.getHit(5);
  EXPECT_EQ(boss.healthValue, 50);
  EXPECT_TRUE(boss.isAngry);
  const Animator& anim = *boss.myAnim;
  // The first timed call came at 2 s and the next is due seven seconds later, so 8.9 and 9.1 s lie
  // on either side of it.
  runUntil(start + 8.9);
  EXPECT_NE(anim.currentState(2), "Boss2_Getting_Angry");
  runUntil(start + 9.1);
  EXPECT_EQ(anim.currentState(2), "Boss2_Getting_Angry") << "the next timed call rages instead";
  EXPECT_EQ(thrown.size(), 1u);
  runUntil(start + 13);
  ASSERT_EQ(thrown.size(), 3u) << "two stones from the anger";
  EXPECT_NEAR(thrown[2] - thrown[1], 2, 2.5 / 60);

  boss.healthValue = 100;
  // The fraction is dropped, so 250 is taken off: 100 - 250 = -150, and adding 256 gives 106.
  boss.getHit(250.9f);
  EXPECT_EQ(boss.healthValue, 106) << "100 - 250 wraps";
}

TEST_F(BossesTest, AStoneGrowsForItsFullScaleInSecondsChasesAtTwoAndBurstsFiveSecondsLater) {
  GameObject& ship = PlaceShip({2, -4});
  // The stone covers the 8.9 units to the ship in about 4.5 s at 2 a second, before its five
  // seconds are up. Without the shield this meeting would disturb the check of the burst.
  ship.GetComponent<Player>()->isShielded = true;  // the stone is allowed to reach it
  GameObject& stone = scene().Instantiate(FireStoneTemplate(), {-2, 4}, 0, nullptr);
  ASSERT_FLOAT_EQ(stone.transform().localScale().x, 1);
  // The plain reference must not be used once the stone is destroyed; the Ref can still be asked
  // whether it exists.
  const Ref<GameObject> alive(stone);
  Fire_Stone_Logic& logic = *stone.GetComponent<Fire_Stone_Logic>();
  logic.Spawn_My_Ass();
  const double thrown = Time::time();
  EXPECT_NEAR(stone.transform().localScale().x, 0, 0.02f) << "from nothing, a frame's growth at once";
  while (!logic.canExplode) RunFrames(1);
  EXPECT_NEAR(Time::time() - thrown, 1, 2.5 / 60);
  EXPECT_EQ(logic.player.get(), ship.GetComponent<Player>());
  const Vector2 grown = stone.transform().position();
  // One second is too short to reach the ship, so the stone flies straight on and the distance
  // between its two places equals the way it flew.
  RunSeconds(1);
  EXPECT_NEAR(Distance(stone.transform().position(), grown), 2, 0.05f);
  RunSeconds(3.9f);
  EXPECT_TRUE(alive);
  EXPECT_EQ(Count("Burst"), 0);
  RunSeconds(0.2f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Count("Burst"), 1);
}

TEST_F(BossesTest, AStoneWhoseShipIsGoneDisappearsTheNextFrameWithoutABurst) {
  GameObject& ship = PlaceShip({2, -4});
  Fire_Stone_Logic& logic =
      *scene().Instantiate(FireStoneTemplate(), {-2, 4}, 0, nullptr).GetComponent<Fire_Stone_Logic>();
  const Ref<GameObject> stone(logic.gameObject());
  logic.Spawn_My_Ass();
  // Long enough for the stone to finish growing, which takes one second, and to have taken the
  // ship as its target.
  RunSeconds(2);
  ASSERT_TRUE(logic.player);
  scene().Destroy(ship);
  RunFrames(1);
  ASSERT_TRUE(stone) << "the ship goes at the end of the frame";
  RunFrames(1);
  EXPECT_FALSE(stone);
  EXPECT_EQ(Count("Burst"), 0);
}

// Hit after hit keeps starting death sequences; the points come once, and the conductor is held
// until the last step of the first one to finish, within two seconds of the fatal hit.
TEST_F(BossesTest, TheDeathAddsItsPointsOnceAndReleasesTheConductorWithinTwoSeconds) {
  struct Case {
    int16_t index;
    int hits;
    float hit;
    int points;
    uint32_t seed;
  };
  Manager& m = manager();
  PowerUpsSpawner& pickups = scene().CreateObject("PowerUps").AddComponent<PowerUpsSpawner>();
  // Must be in place before a boss is spawned, because spawning switches these pickups to bullets
  // only.
  m.powUpSpawner = pickups;
  SpawnerAtTheSpot();
  for (const Case c : {Case{0, 10, 10, 100, 1}, Case{1, 20, 5, 200, 2}, Case{0, 10, 10, 100, 3}}) {
    SCOPED_TRACE(c.seed);
    Random::InitState(c.seed);
    m.spawnBoss(c.index);
    ASSERT_TRUE(pickups.onlySpawnBullet);
    Boss& boss = LastBoss(c.index);
    ASSERT_TRUE(Awake(boss));
    const Ref<GameObject> alive(boss.gameObject());
    const int score = m.score;
    // Stops one hit short of death: 9 * 10 = 90 for the first boss and 19 * 5 = 95 for the second.
    // The first hit of the burst below is then the fatal one, and its time is known.
    for (int i = 0; i < c.hits - 1; ++i) boss.getHit(c.hit);
    RunFrames(1);
    const double fatal = Time::time();
    // Far more hits than frames, and long frames: several sequences finish in the same one.
    for (int i = 0; i < 500; ++i) boss.getHit(c.hit);
    constexpr float kLongFrame = Time::kMaxFrameTime;
    // The limit of 3 s ends the loop even if the boss never goes. Both flags are checked before
    // each frame, so an early release by one of the sequences would show while the boss is still
    // there.
    while (alive && Time::time() < fatal + 3) {
      EXPECT_TRUE(m.genAllFunctionCalled);
      EXPECT_TRUE(pickups.onlySpawnBullet);
      RunFrames(1, kLongFrame);
    }
    EXPECT_FALSE(alive);
    // One long frame of slack, since the end can only be noticed after the frame in which it
    // happens.
    EXPECT_LE(Time::time() - fatal, 2 + kLongFrame);
    EXPECT_FALSE(m.genAllFunctionCalled);
    EXPECT_FALSE(pickups.onlySpawnBullet);
    EXPECT_EQ(m.score - score, c.points);
    EXPECT_GE(Count("Burst"), 1) << "the conductor's explosions at the boss";
  }
}

TEST_F(BossesTest, TheTenthAndTwentiethGatesBringTheFirstAndSecondBoss) {
  Manager& m = manager();
  PowerUpsSpawner& pickups = scene().CreateObject("PowerUps").AddComponent<PowerUpsSpawner>();
  m.powUpSpawner = pickups;
  // Starts with the conductor free, so finding the flag set after the tenth gate shows that the
  // boss took hold of it.
  m.genAllFunctionCalled = false;
  Manager::isGameStarted = true;
  for (int gates : {10, 20}) {
    SCOPED_TRACE(gates);
    while (m.equationSolved < gates) m.IncreaseEqSolvedValue();
    EXPECT_TRUE(m.genAllFunctionCalled);
    EXPECT_TRUE(pickups.onlySpawnBullet) << "only Bullet pickups";
    Transform* boss = spawner().transform().Find(gates == 10 ? "Boss1" : "Boss2");
    ASSERT_TRUE(boss);
    EXPECT_EQ(spawner().transform().childCount(), 1);
    // Here the boss comes in from the spawner's normal place, so the whole glide has to fit into
    // this wait.
    RunSeconds(7);
    ASSERT_TRUE(boss->gameObject().GetComponent<Boss>()->enabled()) << "arrived";
    for (int hit = 0; hit < 20; ++hit) boss->gameObject().GetComponent<Boss>()->getHit(10);
    RunSeconds(2.1f);
    // The conductor's flag is true during a fight and again in a running cycle. This pickup flag
    // going back to false is what tells the two apart.
    EXPECT_FALSE(pickups.onlySpawnBullet);
    EXPECT_TRUE(m.genAllFunctionCalled) << "a fresh cycle began";
    EXPECT_EQ(spawner().transform().childCount(), 0);
  }
}

// A boss's target is the ship while it stands; a revived ship becomes the target of both bosses.
TEST_F(BossesTest, BothBossesTakeTheRevivedShipAsTheirTarget) {
  Boss1& first = Arrived<Boss1>();
  Boss2& second = Arrived<Boss2>();
  GameObject& ship = PlaceShip({2, -4});
  Release(ScreenOf({2, -4.5f}));
  RunFrames(1);
  ASSERT_EQ(first.player.get(), ship.GetComponent<Player>());
  ASSERT_EQ(second.player.get(), ship.GetComponent<Player>());
  // Losing removes the ship, and the bosses' Refs to its Player turn false with it.
  manager().Lose(ship, ship.transform().position());
  RunFrames(1);
  EXPECT_FALSE(first.player);
  EXPECT_FALSE(second.player);
  manager().ReviveUsingDimaonds();
  RunFrames(1);
  GameObject& revived = PlaceShip({-2, -3});
  // Compared with the Player of the new ship, so a target left over from the lost one would not
  // pass.
  EXPECT_EQ(first.player.get(), revived.GetComponent<Player>());
  EXPECT_EQ(second.player.get(), revived.GetComponent<Player>());
}

}  // namespace
