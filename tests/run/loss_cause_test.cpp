// What ended a run, brought to the ship for real: the run line's cause and the summary's words.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bot/RunLog.h"
#include "gates/Blocks.h"
#include "gates/Box.h"
#include "hazards/ObstacleRespawner.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "setup/BossTemplates.h"
#include "setup/HazardTemplates.h"
#include "support/game_fixture.h"

namespace {

constexpr Vector2 kShipAt{0, -3};

// The helpers are public because the lambdas in the killers table reach them through a plain
// LossCauseTest reference, which protected access would not allow.
class LossCauseTest : public GameTest {
 public:
  // Each test starts in a fresh run, and the killers test calls Fresh again for every killer, so
  // nothing from one loss reaches the next.
  void SetUp() override {
    GameTest::SetUp();
    Fresh();
  }
  // A fresh run's scene, the ship flying low in the middle and nothing made but what a test brings.
  void Fresh() {
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    HoldDistanceScore();
    PlaceShip(kShipAt);
  }
  Scene& scene() { return *SceneManager::GetActiveScene(); }

  // An obstacle made out of sight and woken, then moved so that only its part named `part` (the
  // first one shown) lies on the ship: every other deadly part of it is taken away.
  void PartOnTheShip(const Template& obstacle, const char* part) {
    ObstacleRespawner::partsCountToEnable = 4;
    GameObject& root = manager().Instantiate(obstacle, {0, 40}, 0, nullptr);
    // The obstacle needs this frame to wake and settle which parts it shows; before it,
    // activeInHierarchy below could not be relied on. At y 40 it is too far away to touch the ship
    // meanwhile.
    RunFrames(1);
    GameObject* kept = nullptr;
    for (Transform* t : Descendants(root.transform())) {
      GameObject& o = t->gameObject();
      if (o.tag != "Killable") continue;
      if (!kept && o.name == part && o.activeInHierarchy()) {
        kept = &o;
      } else {
        // Later parts with the wanted name go too, so exactly one deadly part remains and the
        // cause can come from nothing else.
        scene().Destroy(o);
      }
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test then fails at
    // its own wait for the run to end.
    ASSERT_NE(kept, nullptr) << "no " << part << " shown";
    // The root moves by the distance from the part to the ship. With the root at (0, 40), the part
    // at (1.5, 41) and the ship at (0, -3), the shift is (-1.5, -44) and the part lands on the
    // ship.
    root.transform().SetPosition(root.transform().position() +
                                 (ship()->transform().position() - kept->transform().position()));
  }
  void MadeAt(const Template& thing, Vector2 fromShip) {
    manager().Instantiate(thing, ship()->transform().position() + fromShip, 0, nullptr);
  }
  // Into a wrong box of a row held still; returns the number on it.
  int IntoAWrongBox() {
    GameObject& row = MakeGate(3);
    RunFrames(2);
    Blocks& blocks = *row.GetComponent<Blocks>();
    // The box after the right one, wrapping round: if the right index is 2, (2 + 1) % 3 picks box
    // 0. It can never be the right box itself.
    Box& box = *blocks.blocks[static_cast<size_t>((manager().indiceOfRightColor + 1) % 3)];
    // With its body off and the speed at 0, the row stays where it is while the ship is dragged to
    // the box.
    row.GetComponent<Rigidbody2D>()->SetEnabled(false);
    Manager::speed = 0;
    DragShipTo(box.transform().position());
    return box.myNumber;
  }
  // Depth first, each parent before its children and without t itself. This order decides which
  // part counts as the first one shown.
  static std::vector<Transform*> Descendants(Transform& t) {
    std::vector<Transform*> out;
    for (Transform* child : t.children()) {
      out.push_back(child);
      for (Transform* below : Descendants(*child)) out.push_back(below);
    }
    return out;
  }
  // Waits for the end of the run, not for just any loss: a crash that still offers a second chance
  // leaves isRunOver false, and the wait then lasts its full time, 180 frames for 3 s.
  bool RunUntilOver(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !manager().isRunOver; ++frame) RunFrames(1);
    RunFrames(3);  // the panels come back once the crash picture is taken
    return manager().isRunOver;
  }
  // A new log is shown only the present frame, so the line it prints comes from the state of the
  // finished run.
  std::string RunLine() {
    RunLog log(1, true);
    log.FrameDone(scene(), 100);
    std::ostringstream out;
    log.Print(out);
    return out.str();
  }
};

// One way to die: bring puts the danger on or near the ship, component is the cause expected in
// lossCause and in the run line, and words is what the summary should say.
struct Killer {
  const char* name;
  std::function<void(LossCauseTest&)> bring;
  const char* component;
  const char* words;
};

TEST_F(LossCauseTest, EveryKillerIsNamedInTheRunLineAndSaidInPlainWordsOnTheSummary) {
  const std::vector<Killer> killers{
      {"homing mine", [](LossCauseTest& t) { t.PartOnTheShip(CircleObstacleTemplate(), "Seeker"); },
       "FollowThePlayer", "A homing mine"},
      {"ring", [](LossCauseTest& t) { t.PartOnTheShip(CircleObstacleTemplate(), "Orb"); }, "CircleObstacle",
       "A ring of mines"},
      {"square", [](LossCauseTest& t) { t.PartOnTheShip(SquareBandTemplate(), "Square"); }, "SquareObstacle",
       "A sliding block"},
      {"black hole", [](LossCauseTest& t) { t.PartOnTheShip(BlackHoleTemplate(), "Hole"); },
       "BlackHoleObstacle", "A black hole"},
      {"asteroid", [](LossCauseTest& t) { t.PartOnTheShip(AsteroidsTemplate(), "Asteroid"); },
       "GeneralObstacleMovment", "An asteroid"},
      {"pocket", [](LossCauseTest& t) { t.PartOnTheShip(AsteroidsWithPowerUpTemplate(), "Asteroid"); },
       "GeneralObstacleMovment", "An asteroid"},
      {"planet", [](LossCauseTest& t) { t.PartOnTheShip(PlanetObstacleTemplate(), "Planet"); },
       "planetObstacle", "A planet"},
      {"shock",
       [](LossCauseTest& t) {
         t.MadeAt(ElectricShockTemplate(), {0, 0});
       },
       "ElectricChocObstacle", "A shock"},
      {"laser",
       [](LossCauseTest& t) {
         // Made two units above the ship, not on it, so the laser itself has to reach the ship
         // within the 3 s allowed.
         t.MadeAt(LazerTemplate(), {0, 2});
       },
       "Lazer", "The laser"},
      {"fire stone",
       [](LossCauseTest& t) {
         t.MadeAt(FireStoneTemplate(), {0, 0});
       },
       "Fire_Stone_Logic", "A fire stone"},
      {"first boss",
       [](LossCauseTest& t) {
         t.MadeAt(Boss1Template(), {0, 0});
       },
       "Boss1", "The first boss"},
      {"second boss",
       [](LossCauseTest& t) {
         t.MadeAt(Boss2Template(), {0, 0});
       },
       "Boss2", "The second boss"},
  };
  for (const Killer& k : killers) {
    SCOPED_TRACE(k.name);
    Release(ScreenOf(kShipAt));
    Fresh();
    // Set again for each killer, because Fresh has just opened a new scene with a new Manager.
    manager().hasSecondChance = false;  // the summary at once
    k.bring(*this);
    ASSERT_TRUE(RunUntilOver(3)) << "the ship is still flying";
    EXPECT_EQ(manager().lossCause, k.component);
    ASSERT_TRUE(manager().lossCauseTxt->gameObject().activeInHierarchy());
    EXPECT_EQ(manager().lossCauseTxt->text, k.words);
    // The spaces on both sides make the whole name match, so a longer name that merely begins with
    // it does not pass.
    EXPECT_NE(RunLine().find(std::string(" cause ") + k.component + " "), std::string::npos) << RunLine();
  }
}

TEST_F(LossCauseTest, AWrongBoxSaysWhichNumberWasTakenAndWhichWasTheAnswer) {
  manager().hasSecondChance = false;
  const int taken = IntoAWrongBox();
  const int answer = manager().rightAnswer;
  ASSERT_TRUE(RunUntilOver(1));
  // Two equal numbers would make the sentence below pass even with taken and answer swapped.
  ASSERT_NE(taken, answer);
  EXPECT_EQ(manager().lossCause, "Box");
  EXPECT_EQ(manager().lossCauseTxt->text,
            "Wrong box: you took " + std::to_string(taken) + ", the answer was " + std::to_string(answer));
  EXPECT_NE(RunLine().find(" cause Box "), std::string::npos) << RunLine();
}

TEST_F(LossCauseTest, AfterASecondChanceTheLossThatEndsTheRunIsTheOneTold) {
  MadeAt(ElectricShockTemplate(), {0, 0});
  RunSeconds(2);
  // The second chance is still there, so this loss stops the run without ending it, and the shock
  // is noted as the cause for now.
  ASSERT_TRUE(manager().isLost);
  ASSERT_FALSE(manager().isRunOver);
  EXPECT_EQ(manager().lossCause, "ElectricChocObstacle");
  Release(ScreenOf(kShipAt - Vector2{0, 0.5f}));
  manager().Revive();
  RunFrames(1);
  // The crash took the ship away, and IntoAWrongBox needs one to drag.
  PlaceShip(kShipAt);
  RunFrames(2);
  IntoAWrongBox();
  ASSERT_TRUE(RunUntilOver(1));
  EXPECT_EQ(manager().lossCause, "Box");
  // rfind from position 0 returns 0 only if the text begins with these words; the numbers are left
  // to the test above.
  EXPECT_EQ(manager().lossCauseTxt->text.rfind("Wrong box: you took ", 0), 0u)
      << manager().lossCauseTxt->text;
}

}  // namespace
