// The obstacle kinds, made from the game's own templates: what each shows for a difficulty, how
// it moves, and the homing parts and power-ups some of them carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "hazards/CircleObstacle.h"
#include "hazards/FollowThePlayer.h"
#include "hazards/GeneralObstacleMovment.h"
#include "hazards/ObstacleRespawner.h"
#include "hazards/SquareObstacle.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "run/Manager.h"
#include "setup/HazardTemplates.h"
#include "support/game_fixture.h"

namespace {

class ObstaclesTest : public GameTest {
 protected:
  Scene& scene() { return *SceneManager::GetActiveScene(); }
  // In the game scene, with the conductor held, so that only this obstacle is in play.
  GameObject& Make(const Template& tmpl, int parts = 1) {
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    ObstacleRespawner::partsCountToEnable = parts;
    return scene().Instantiate(tmpl, {0, 0}, 0, nullptr);
  }
  static int Shown(const std::vector<Ref<GameObject>>& sets) {
    return static_cast<int>(
        std::count_if(sets.begin(), sets.end(), [](const auto& s) { return s->activeSelf(); }));
  }
};

int PartsShown(const SquareObstacle& band) {
  return static_cast<int>(std::count_if(band.squaresRig.begin(), band.squaresRig.end(),
                                        [](const auto& part) { return part->gameObject().activeSelf(); }));
}

// Four hidden parts: every step of the difficulty but the third shows that many, the third all.
TEST_F(ObstaclesTest, ABandShowsAsManyPartsAsTheDifficultyAsksAndAllOfThemOneBelowItsCount) {
  struct Case {
    int parts, shown;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{4, 4}}) {
    SCOPED_TRACE(c.parts);
    const SquareObstacle& band = *Make(SquareBandTemplate(), c.parts).GetComponent<SquareObstacle>();
    ASSERT_EQ(band.squaresRig.size(), 4u);
    ASSERT_EQ(PartsShown(band), 0) << "all hidden in the template";
    RunFrames(1);
    EXPECT_EQ(PartsShown(band), c.shown);
  }
}

// A template that shows some parts from the start has fewer hidden than the difficulty may ask.
TEST_F(ObstaclesTest, ABandWithFewerHiddenPartsThanAskedShowsWhatItHasAndGoesOn) {
  struct Case {
    int shownFromTheStart, parts, shown;
  };
  for (const Case c : {Case{2, 4, 4}, Case{3, 2, 4}, Case{1, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.shownFromTheStart << " shown, " << c.parts << " asked");
    const SquareObstacle& band = *Make(SquareBandTemplate(), c.parts).GetComponent<SquareObstacle>();
    for (int i = 0; i < c.shownFromTheStart; ++i)
      band.squaresRig[static_cast<size_t>(i)]->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(PartsShown(band), c.shown);
  }
}

// One physics step a frame: the direction check, then the step that moves the part.
TEST_F(ObstaclesTest, APartTurnsAtTheBoundsAndTheSideItIsOnSaysWhichWay) {
  struct Case {
    float x, velocity, after;
  };
  for (const Case c : {Case{2.0f, 3, -3}, Case{-2.0f, -3, 3}, Case{1.99f, 3, 3}, Case{-1.99f, -3, -3},
                       Case{2.05f, -3, -3}, Case{-2.05f, 3, 3}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << " going " << c.velocity);
    const SquareObstacle& band = *Make(SquareBandTemplate(), 3).GetComponent<SquareObstacle>();
    RunFrames(1);
    Rigidbody2D& part = *band.squaresRig[0];
    part.transform().SetLocalPosition({c.x, part.transform().localPosition().y});
    part.velocity = {c.velocity, 0};
    RunFrames(1, Time::kFixedDeltaTime);
    EXPECT_EQ(part.velocity.x, c.after);
  }
}

// At a lower frame rate a frame holds two physics steps, and the next one may hold one: the part
// is checked once a frame, and a part that has turned but still stands past the bound keeps going
// back in.
TEST_F(ObstaclesTest, WithTwoStepsInAFrameAPartIsCheckedOnceAndComesBackIntoTheBand) {
  const SquareObstacle& band = *Make(SquareBandTemplate(), 3).GetComponent<SquareObstacle>();
  RunFrames(1);
  Rigidbody2D& part = *band.squaresRig[0];
  const auto x = [&] { return part.transform().localPosition().x; };
  part.transform().SetLocalPosition({1.999f, 0});
  part.velocity = {3, 0};
  RunFrames(1, 2 * Time::kFixedDeltaTime);
  EXPECT_NEAR(x(), 2.119f, 1e-4f) << "no second check in the frame";
  EXPECT_EQ(part.velocity.x, 3);
  RunFrames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(part.velocity.x, -3);
  EXPECT_GT(x(), 2) << "turned, and still past the bound";
  RunFrames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(part.velocity.x, -3);
  EXPECT_LT(x(), 2);
}

// Revived but not yet placed again, the world waits for the ship, all but the bands' sliding;
// lost, the world stands still, the sliding too goes on.
TEST_F(ObstaclesTest, ObstaclesFallAtTheSpeedBandsOnlyOnceTheRunIsLiveAndPartsAlwaysSlide) {
  struct Kind {
    const char* name;
    std::function<Template()> make;
    bool band;
  };
  const Kind kinds[] = {{"band", SquareBandTemplate, true},
                        {"circle", CircleObstacleTemplate, false},
                        {"black hole", BlackHoleTemplate, false},
                        {"asteroids", AsteroidsTemplate, false},
                        {"planet", PlanetObstacleTemplate, false}};
  struct State {
    const char* name;
    bool started;
    float speed;
  };
  for (const State s : {State{"waiting", false, 2.5f}, State{"lost", true, 0}, State{"live", true, 2.5f}}) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(testing::Message() << k.name << ", " << s.name);
      GameObject& o = Make(k.make(), 3);
      Manager::isGameStarted = s.started;
      Manager::speed = s.speed;
      RunFrames(1);
      const float y = o.transform().position().y;
      std::vector<float> partsX;
      if (k.band) {
        for (const auto& part : o.GetComponent<SquareObstacle>()->squaresRig)
          partsX.push_back(part->transform().localPosition().x);
      }
      RunSeconds(1);
      const bool falls = k.band ? s.started : true;
      EXPECT_NEAR(y - o.transform().position().y, falls ? s.speed : 0, 0.06f);
      for (size_t i = 0; i < partsX.size(); ++i) {
        EXPECT_NE(o.GetComponent<SquareObstacle>()->squaresRig[i]->transform().localPosition().x, partsX[i]);
      }
    }
  }
}

TEST_F(ObstaclesTest, TheDifficultyPicksTheCircleSetTheLastOneFromItsCountOnWithOneSetOfCoins) {
  for (int parts = 1; parts <= 5; ++parts) {
    SCOPED_TRACE(parts);
    const CircleObstacle& circle = *Make(CircleObstacleTemplate(), parts).GetComponent<CircleObstacle>();
    ASSERT_EQ(circle.circleSets.size(), 4u);
    RunFrames(1);
    for (size_t i = 0; i < circle.circleSets.size(); ++i)
      EXPECT_EQ(circle.circleSets[i]->activeSelf(), static_cast<int>(i) == std::min(parts, 4) - 1) << i;
    EXPECT_EQ(Shown(circle.coinsSet), 1);
  }
}

// A hand-made circle obstacle standing still, one homing part in it and a stand-in for the ship.
class HomingTest : public ObstaclesTest {
 protected:
  Ref<GameObject> MakeHoming(Vector2 at, bool withShip) {
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    if (withShip) MakeThing("Player", {0, 0});
    GameObject& obstacle = scene().CreateObject("Circle");
    obstacle.AddComponent<CircleObstacle>().explosionEffect = {
        "Boom", [](Scene& s) -> GameObject& { return s.CreateObject("Boom"); }};
    GameObject& part = scene().CreateObject("Seeker", &obstacle.transform());
    part.transform().SetPosition(at);
    part.AddComponent<FollowThePlayer>();
    circle = obstacle;
    return part;
  }
  int Booms() const {
    const auto& children = circle->transform().children();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [](Transform* t) { return t->gameObject().name == "Boom"; }));
  }
  Ref<GameObject> circle;
};

TEST_F(HomingTest, APartMoreThanTwoUnitsBelowTheShipExplodesAtItsNextStep) {
  struct Case {
    float y;
    bool explodes;
  };
  for (const Case c : {Case{-2.5f, true}, Case{-2.05f, true}, Case{-1.95f, false}}) {
    SCOPED_TRACE(c.y);
    const Ref<GameObject> part = MakeHoming({0, c.y}, true);
    Manager::speed = 0;  // held where it was made
    RunFrames(1);
    EXPECT_EQ(!part, c.explodes);
    EXPECT_EQ(Booms(), c.explodes ? 1 : 0) << "the explosion travels with the obstacle";
  }
}

TEST_F(HomingTest, APartChasesTheShipAtTheSpeedAndExplodesThreeSecondsAfterItCame) {
  const Ref<GameObject> part = MakeHoming({0, 20}, true);
  Manager::speed = 2;
  RunFrames(1);
  RunSeconds(1);
  EXPECT_NEAR(part->transform().position().y, 18, 0.05f);
  RunSeconds(1.9f);
  EXPECT_TRUE(part);
  RunSeconds(0.15f);
  EXPECT_FALSE(part);
  EXPECT_EQ(Booms(), 1);
}

TEST_F(HomingTest, WithoutAShipAPartNeitherMovesNorExplodes) {
  const Ref<GameObject> part = MakeHoming({0, 3}, false);
  RunSeconds(5);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->transform().position(), (Vector2{0, 3}));
  EXPECT_EQ(Booms(), 0);
}

TEST_F(ObstaclesTest, AnObstacleTaggedToCarryAPowerUpCarriesOneAlongAndNoOtherDoes) {
  const Template pickup{"Pickup", [](Scene& s) -> GameObject& {
                          GameObject& o = s.CreateObject("Pickup");
                          o.tag = "Shield";
                          return o;
                        }};
  for (const bool carrier : {true, false}) {
    SCOPED_TRACE(carrier ? "carrier" : "plain");
    GameObject& o = Make(carrier ? AsteroidsWithPowerUpTemplate() : AsteroidsTemplate());
    auto& obstacle = *o.GetComponent<GeneralObstacleMovment>();
    EXPECT_EQ(obstacle.PowerUps.size(), carrier ? 6u : 0u) << "a carrier draws from one of each kind";
    obstacle.PowerUps = {pickup, pickup};
    if (!carrier) obstacle.powUpSpawnPos = o;  // only the tag tells them apart
    Manager::isGameStarted = true;
    RunFrames(1);
    const std::vector<GameObject*> carried = scene().FindGameObjectsWithTag("Shield");
    ASSERT_EQ(carried.size(), carrier ? 1u : 0u);
    if (!carrier) continue;
    const Vector2 pocket = obstacle.powUpSpawnPos->transform().position();
    EXPECT_NEAR(Distance(carried[0]->transform().position(), pocket), 0, 0.05f);
    RunSeconds(1);
    EXPECT_NEAR(Distance(carried[0]->transform().position(), obstacle.powUpSpawnPos->transform().position()),
                0, 1e-4f);
    EXPECT_LT(carried[0]->transform().position().y, pocket.y - 2);
  }
}

}  // namespace
