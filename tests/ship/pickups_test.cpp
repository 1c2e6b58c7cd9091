// What feeds the ship's run: the pickups the spawner sends, the coin groups and the distance meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "hazards/CircleObstacle.h"
#include "platform/core/draw.h"
#include "platform/core/lifetime.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "run/Manager.h"
#include "setup/HazardTemplates.h"
#include "setup/PickupTemplates.h"
#include "ship/CoinsSet.h"
#include "ship/PlayerDistanceScoreCalcul.h"
#include "ship/PowerUpsSpawner.h"
#include "support/game_fixture.h"

namespace {

// Opens a run with generation held, so the obstacles and coins in a test are the ones it makes or
// lets come. The distance score is left running, since the meter tests measure it.
class PickupsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
    HoldGeneration();
  }
  Scene& scene() { return *SceneManager::GetActiveScene(); }
  PowerUpsSpawner& spawner() { return *manager().powUpSpawner; }
  PlayerDistanceScoreCalcul& meter() { return *scene().FindObjectOfType<PlayerDistanceScoreCalcul>(); }
};

TEST_F(PickupsTest, TheSixPickupsAreTriggersTaggedWithTheirKindWithTheBulletFifth) {
  const std::vector<Template> pickups = PowerUpPickups();
  const std::vector<std::string> kinds{"Shield", "Magnet", "SlowMow", "Boost", "Bullet", "Eye"};
  ASSERT_EQ(pickups.size(), kinds.size());
  // The constant is an index into this order, so moving a pickup in the list without changing the
  // constant would send another kind in a boss fight.
  EXPECT_EQ(kinds[PowerUpsSpawner::kBulletPickup], "Bullet");
  for (size_t i = 0; i < pickups.size(); ++i) {
    SCOPED_TRACE(kinds[i]);
    GameObject& o = scene().Instantiate(pickups[i], {0, 100}, 0, nullptr);
    EXPECT_EQ(o.tag, kinds[i]);
    EXPECT_NE(o.GetComponent<CircleCollider2D>(), nullptr);
    ASSERT_NE(o.GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(o.GetComponent<Rigidbody2D>()->bodyType, BodyType::Kinematic);
    ASSERT_NE(o.GetComponent<Lifetime>(), nullptr) << "an uncollected pickup goes by itself";
    // The child is looked up before its object is taken, so a pickup without an icon fails at the
    // assertion and not on a null pointer.
    const GameObject* icon = o.transform().Find("Icon") ? &o.transform().Find("Icon")->gameObject() : nullptr;
    ASSERT_NE(icon, nullptr);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the name
    // begins with pow_.
    EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->sprite.name.rfind("pow_", 0), 0u);
  }
}

// Ten seconds of game time, then the pickup, then the next frame starts the next wait.
TEST_F(PickupsTest, APickupComesEveryTenSecondsAndAFrameFallingAtTheSpeedFromTheSpawnersPlace) {
  Manager::isGameStarted = true;
  const double start = Time::time();
  std::vector<double> madeAt;
  std::vector<Ref<GameObject>> seen;
  const float spawnerX = spawner().transform().position().x;
  std::set<std::string> tags;
  // Four pickups need a little over 40 s. The limit of 60 s ends the loop if the spawner stops
  // sending them, and the count is asserted afterwards.
  while (madeAt.size() < 4 && Time::time() < 60) {
    RunFrames(1);
    for (Transform* child : spawner().transform().children()) {
      // Kept as Refs because an uncollected pickup goes by itself while the loop is still running;
      // each pickup is counted once, in the first frame it is seen.
      const Ref<GameObject> made(child->gameObject());
      if (std::find(seen.begin(), seen.end(), made) != seen.end()) continue;
      seen.push_back(made);
      madeAt.push_back(Time::time());
      EXPECT_EQ(made->transform().position().x, spawnerX);
      EXPECT_EQ(made->GetComponent<Rigidbody2D>()->velocity, (Vector2{0, -Manager::speed}));
      tags.insert(made->tag);
    }
  }
  ASSERT_EQ(madeAt.size(), 4u);
  EXPECT_GT(madeAt[0] - start, 10);
  // The wait must pass 10 s in full, and the pickup may then come up to two frames late, with 1e-4
  // for rounding. The gaps between later pickups get the same bounds.
  EXPECT_LE(madeAt[0] - start, 10 + 2 * kFrame + 1e-4);
  for (size_t i = 1; i < madeAt.size(); ++i) {
    EXPECT_GT(madeAt[i] - madeAt[i - 1], 10) << i;
    EXPECT_LE(madeAt[i] - madeAt[i - 1], 10 + 2 * kFrame + 1e-4) << i;
  }
  // Four pickups of one single kind would suggest that the spawner does not draw from the list.
  EXPECT_GT(tags.size(), 1u) << "drawn from the whole list";
}

TEST_F(PickupsTest, InABossFightEveryPickupIsTheBulletAtARandomPlaceAcrossTheMiddle) {
  Manager::isGameStarted = true;
  spawner().onlySpawnBullet = true;
  std::vector<Ref<GameObject>> seen;
  std::set<float> xs;
  // Twenty pickups at a little over 10 s each take just over 200 s, so 250 s leaves room and still
  // ends a loop that gets none.
  while (seen.size() < 20 && Time::time() < 250) {
    RunFrames(1);
    for (Transform* child : spawner().transform().children()) {
      const Ref<GameObject> made(child->gameObject());
      if (std::find(seen.begin(), seen.end(), made) != seen.end()) continue;
      seen.push_back(made);
      EXPECT_EQ(made->tag, "Bullet");
      const float x = made->transform().position().x;
      EXPECT_GE(x, -2.5f);
      EXPECT_LE(x, 2.5f);
      xs.insert(x);
    }
  }
  ASSERT_EQ(seen.size(), 20u);
  EXPECT_GT(xs.size(), 10u) << "a fresh place each time";
  // The set is sorted, so its first value is the leftmost place and its last the rightmost. Both
  // ends of the range from -2.5 to 2.5 have to be approached.
  EXPECT_LT(*xs.begin(), -1.5f) << "the whole width of the middle";
  EXPECT_GT(*xs.rbegin(), 1.5f) << "the whole width of the middle";
}

// The meter measures from below the view; the ship stands still, the world falls at 3.
class MeterTest : public PickupsTest {
 protected:
  // The spawner is switched off so that no pickup reaches the ship. The second at speed 3 puts the
  // meter's first measurements behind it before a test reads the score.
  void SetUp() override {
    PickupsTest::SetUp();
    spawner().SetEnabled(false);
    PlaceShip({0, -3});
    Manager::speed = 3;
    RunSeconds(1);
  }
};

// Four seconds at speed 3 are 12 units and so 12 points. One point either way is allowed, since
// the time may start and end between two whole units.
TEST_F(MeterTest, AStillShipAboveTheMeterScoresTheSpeedInPointsEverySecond) {
  const int before = manager().score;
  RunSeconds(4, Time::kFixedDeltaTime);
  EXPECT_NEAR(manager().score - before, 12, 1);
}

TEST_F(MeterTest, MovingDownScoresNothingUntilTheOldBestIsPassed) {
  // After 0.6 s the ship has won back 1.8 of its 2 units and still scores nothing. After 1.7 s in
  // all it has won 5.1, about 3 past the old best, so at least 2 points must have come.
  DragShipTo({0, -5});  // two units nearer the meter: two thirds of a second to fly again
  const float best = meter().maxPlayerDistance;
  const int before = manager().score;
  RunSeconds(0.6f, Time::kFixedDeltaTime);
  EXPECT_EQ(manager().score, before);
  EXPECT_LT(meter().playerDistance, best);
  EXPECT_EQ(meter().maxPlayerDistance, best) << "the best only grows";
  RunSeconds(1.1f, Time::kFixedDeltaTime);
  EXPECT_GE(manager().score - before, 2);
}

// Only one point is paid in a frame, however far the ship moved, yet the paid distance moves up by
// the whole jump. If it stood at 10, a jump of 3 pays 1 point and leaves it at 13 or more, so the
// units between are never made up.
TEST_F(MeterTest, AJumpOfSeveralUnitsPaysOnePointAndTheSkippedUnitsAreNotPaidLater) {
  RunFrames(1, Time::kFixedDeltaTime);
  const int before = manager().score;
  const int paidUpTo = meter().lastAddedDistance;
  DragShipTo({0, 0});  // one frame, three units up
  RunFrames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(manager().score, before + 1);
  EXPECT_GE(meter().lastAddedDistance, paidUpTo + 3);
  RunSeconds(1, Time::kFixedDeltaTime);
  // One point for the jump and 3 for a second at speed 3, with one either way for rounding to
  // whole units.
  EXPECT_NEAR(manager().score, before + 1 + 3, 1) << "on at the speed, from the new best";
}

TEST_F(MeterTest, AShipBelowTheMeterIsNotMeasuredAndScoresNothing) {
  Transform& marker = meter().transform();
  // Puts the meter 2 units above the ship. It falls 1.5 in half a second and so is still above at
  // the end; a longer wait would bring it below the ship and start the score again.
  marker.SetPosition(ship()->transform().position() + Vector2{0, 2});
  const int before = manager().score;
  const float distance = meter().playerDistance;
  RunSeconds(0.5f, Time::kFixedDeltaTime);  // the meter falls 1.5 of its 2 units
  EXPECT_EQ(manager().score, before);
  // Compared exactly, since a distance that is not measured keeps its old value to the last bit.
  EXPECT_EQ(meter().playerDistance, distance);
}

TEST_F(PickupsTest, ACoinGroupFallsAtTheWorldsSpeedAndGoesAfterSevenSeconds) {
  Manager::isGameStarted = true;
  Manager::speed = 2;
  GameObject& obstacle = scene().Instantiate(CircleObstacleTemplate(), {0, 0}, 0, nullptr);
  const CircleObstacle& circle = *obstacle.GetComponent<CircleObstacle>();
  RunFrames(2);
  Ref<GameObject> coins;
  // An obstacle holds several groups of coins and shows one of them, so the active group is the
  // one to follow.
  for (const Ref<GameObject>& set : circle.coinsSet)
    if (set->activeSelf()) coins = set;
  ASSERT_TRUE(coins);
  ASSERT_NE(coins->GetComponent<CoinsSet>(), nullptr);
  // One coin is followed beside its group, to show that an uncollected coin goes when the group
  // does.
  const Ref<GameObject> coin(coins->transform().children().front()->gameObject());
  const float start = coin->transform().position().y, obstacleStart = obstacle.transform().position().y;
  RunSeconds(1);
  const float fallen = start - coin->transform().position().y;
  // The coins must keep their place beside the obstacle, so the two falls are compared with each
  // other first and then with speed 2 for one second, which is 2 units.
  EXPECT_NEAR(fallen, obstacleStart - obstacle.transform().position().y, 1e-3f) << "with the obstacle";
  EXPECT_NEAR(fallen, 2, 0.05f);
  // With the second already run this comes to 6.8 s, and the next wait to 7.2 s, on either side of
  // the 7 s limit.
  RunSeconds(5.8f);
  EXPECT_TRUE(coins);
  RunSeconds(0.4f);
  EXPECT_FALSE(coins) << "7 s after it came, collected or not";
  EXPECT_FALSE(coin);
}

// Obstacles carry coins often enough for a ship that flies through a minute to meet a good many.
TEST_F(PickupsTest, AMinuteOfObstaclesBringsCoins) {
  // The fixture held generation, and clearing this flag lets it go on. The spawner is switched off
  // so that only obstacles bring anything.
  manager().genAllFunctionCalled = false;  // the cycle runs again
  manager().powUpSpawner->SetEnabled(false);
  PlaceShip({0, -3});
  // Without its collider the ship neither crashes nor picks up coins, so the run lasts the whole
  // minute and the coins stay to be counted.
  ship()->GetComponent<Collider2D>()->SetEnabled(false);  // a ship nothing can hit
  std::vector<Ref<GameObject>> seen;
  for (int second = 0; second < 60; ++second) {
    RunSeconds(1);
    // Looks once a second, which is enough because a group of coins stays for 7 s. The Refs keep a
    // coin seen in several rounds from being counted twice.
    for (GameObject* coin : scene().FindGameObjectsWithTag("Coin")) {
      const Ref<GameObject> ref(*coin);
      if (std::find(seen.begin(), seen.end(), ref) == seen.end()) seen.push_back(ref);
    }
  }
  EXPECT_GE(seen.size(), 12u);
}

}  // namespace
