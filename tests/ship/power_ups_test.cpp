// The six power-ups on the ship, picked up from the game's own pickups at upgrade level 0 (3 s, the
// Boost 1 s): what each does over time, and a second pickup while one runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/core/draw.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "setup/PickupTemplates.h"
#include "ship/Player.h"
#include "ship/PowerUpPanelManager.h"
#include "ship/PowerUpsSpawner.h"
#include "ship/Touch.h"
#include "support/game_fixture.h"

namespace {

// The tests start with a placed ship, held generation and the spawner off, so the effects they see
// come from what they hand out themselves. The helpers look the ship, its player and the bars up
// on each call, because a ship can be lost and replaced and bars come and go during a test.
class PowerUpsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    manager().powUpSpawner->SetEnabled(false);  // only the pickups a test hands out
    PlaceShip({0, -3});
    // Manager::speed is static, so it is set again for each test. The Boost test counts on this
    // value: its race speed of 10 is 4 * 2.5, and 2.5 is what it returns to.
    Manager::speed = 2.5f;
  }
  Scene& scene() { return *SceneManager::GetActiveScene(); }
  Player& player() { return *ship()->GetComponent<Player>(); }
  Touch& touch() { return *manager().touch; }

  // The game's pickup of this kind, made on the ship; returns once it has been picked up.
  void PickUp(const std::string& tag) {
    for (const Template& pickup : PowerUpPickups()) {
      if (pickup.name != tag) continue;
      const Ref<GameObject> made(scene().Instantiate(pickup, ship()->transform().position(), 0, nullptr));
      // The Ref turns false once its object is gone, which ends the loop early. At least one frame
      // has therefore passed when this returns, and the timings in the tests leave room for that.
      for (int frame = 0; frame < 5 && made; ++frame) RunFrames(1);
      // A fatal check here leaves this helper, not the test that called it, so the test body still
      // runs on after the failure.
      ASSERT_FALSE(made) << tag << " was not picked up";
      return;
    }
    FAIL() << "no pickup " << tag;
  }
  // Counts direct children and leaves out those already being removed, which can still be in the
  // list for the rest of the frame.
  int ShipChildrenNamed(const std::string& name) {
    int n = 0;
    for (const Transform* child : ship()->transform().children())
      n += child->gameObject().name == name && !child->gameObject().isRemoving();
    return n;
  }
  // The running bars of a kind.
  std::vector<PowerUpPanelManager*> Bars(const std::string& tag) {
    // These are plain pointers, so the tests ask for the list again after a bar may have ended
    // instead of keeping an old one.
    std::vector<PowerUpPanelManager*> out;
    for (auto* bar : touch().PowerUpsBarsTransform->GetComponentsInChildren<PowerUpPanelManager>())
      if (bar->powerUpName == tag && !bar->gameObject().isRemoving()) out.push_back(bar);
    return out;
  }
};

// The four that end after d seconds of game time, each with its flag, effect and counter.
TEST_F(PowerUpsTest, EachPowerUpRunsForItsDurationWithItsBarAndEffectAndIsCounted) {
  struct Case {
    const char* tag;
    // Pointers to members let one loop read a different flag of the player and a different counter
    // of the manager in each case.
    bool Player::*flag;
    const char* effect;  // kept on the ship while it runs, or none
    int Manager::*counter;
  };
  for (const Case c : {Case{"Shield", &Player::isShielded, "ShieldEffect", &Manager::totShieldCollected},
                       Case{"Magnet", &Player::isMagneted, "MagnetEffect", &Manager::totMagnetCollected},
                       Case{"Bullet", &Player::haveBullet, nullptr, &Manager::totBulletCollected},
                       Case{"Eye", &Player::haveEye, nullptr, &Manager::totEyeCollected}}) {
    SCOPED_TRACE(c.tag);
    // The counter is read before the pickup, so the check is that it grows by one, whatever
    // earlier cases have left in it.
    const int counted = manager().*c.counter;
    PickUp(c.tag);
    EXPECT_TRUE(player().*c.flag);
    EXPECT_EQ(manager().*c.counter, counted + 1);
    ASSERT_EQ(Bars(c.tag).size(), 1u);
    EXPECT_FLOAT_EQ(Bars(c.tag)[0]->duration, 3);
    if (c.effect) {
      EXPECT_EQ(ShipChildrenNamed(c.effect), 1);
    }
    // The two waits bracket the 3 s end: still running at 2.85 s, over by 3.15 s. The margin of
    // 0.15 s on both sides absorbs the frames that the pickup and the rounding to whole frames
    // take.
    RunSeconds(2.85f);
    EXPECT_TRUE(player().*c.flag);
    RunSeconds(0.3f);
    EXPECT_FALSE(player().*c.flag);
    EXPECT_TRUE(Bars(c.tag).empty());
    if (c.effect) {
      EXPECT_EQ(ShipChildrenNamed(c.effect), 0);
    }
  }
}

TEST_F(PowerUpsTest, ASecondShieldRestartsTheTimeAndTheBarButShowsNoSecondBubble) {
  PickUp("Shield");
  RunSeconds(2);
  // realTimer counts up from 0 to the duration, so a larger value means an emptier bar.
  ASSERT_GT(Bars("Shield")[0]->realTimer, 1.9f) << "drained for 2 s";
  PickUp("Shield");
  ASSERT_EQ(Bars("Shield").size(), 1u);
  EXPECT_LT(Bars("Shield")[0]->realTimer, 0.05f) << "the bar starts again";
  EXPECT_EQ(ShipChildrenNamed("ShieldEffect"), 1);
  // This point is about 4.85 s after the first pickup, well past the 3 s at which its own timer
  // would have ended the shield. A flag that is still set shows that the earlier end no longer
  // counts.
  RunSeconds(2.85f);
  EXPECT_TRUE(player().isShielded) << "3 s from the second pickup, not from the first";
  EXPECT_EQ(ShipChildrenNamed("ShieldEffect"), 1);
  RunSeconds(0.3f);
  EXPECT_FALSE(player().isShielded);
  EXPECT_EQ(ShipChildrenNamed("ShieldEffect"), 0);
}

// The race shakes the camera by a quarter unit from its start until a second and a half after the
// Boost's own duration (1 s here), so from 1 s to 3.5 s after the pickup.
TEST_F(PowerUpsTest, TheBoostsRaceShakesTheCameraByAQuarterForItsDurationAndASecondAndAHalf) {
  const Transform& camera = Camera::main()->transform();
  PickUp("Boost");
  const double picked = Time::time();
  double first = -1, last = -1;
  // Watching goes on for a second past the expected end at 3.5 s, so that a shake lasting too long
  // would show up in the last time seen.
  while (Time::time() - picked < 4.5) {
    RunFrames(1);
    const Vector2 at = camera.localPosition();
    // A zero offset is also among the values accepted below, so a still frame does not prove that
    // the shake is over. That is why the test compares the first and last moved frames and not
    // every frame between them.
    if (at == Vector2{}) continue;
    const double t = Time::time() - picked;
    // The -1 stands for not seen yet. If the camera never moves, it stays and fails the check
    // against 1 s.
    if (first < 0) first = t;
    last = t;
    EXPECT_TRUE((at.x == 0 || at.x == -0.25f) && (at.y == 0 || at.y == -0.25f)) << at.x << ", " << at.y;
  }
  EXPECT_NEAR(first, 1, 0.1);
  EXPECT_NEAR(last, 3.5, 0.1);
  EXPECT_EQ(camera.localPosition(), (Vector2{}));
}

// Measured from the pickup, the ship crawls at 0.5 for 1 s, races at 10 until about 2.5 s, then
// slows to 2.5 by 3.25 s. The checks walk through these phases in order, and each wait adds to the
// ones before it.
TEST_F(PowerUpsTest, TheBoostCrawlsRacesSlowsDownClearsTheScreenAndLeavesTheShipVulnerable) {
  Camera& camera = *Camera::main();
  TrailRenderer& trail = *ship()->GetComponent<TrailRenderer>();
  const std::vector<const char*> cleared{"Killable", "blockNumber", "Coin",   "Shield",
                                         "SlowMow",  "Boost",       "Magnet", "lettre"};
  const std::vector<const char*> spared{"Boss1", "Boss2", "Bullet", "Eye"};
  // The game itself destroys these objects, so they are held by Ref, which can still be asked
  // afterwards whether its object is there.
  std::vector<Ref<GameObject>> clearedThings, sparedThings;
  // Both groups stand at (2.5, 4), far from the ship at (0, -3), so that touching the ship is not
  // what removes them.
  for (const char* tag : cleared) clearedThings.emplace_back(MakeThing(tag, {2.5f, 4}, 0.2f));
  for (const char* tag : spared) sparedThings.emplace_back(MakeThing(tag, {2.5f, 4}, 0.2f));

  PickUp("Boost");
  EXPECT_FALSE(manager().canGenerateBlocks) << "obstacles only";
  EXPECT_EQ(ShipChildrenNamed("BoostEffect"), 1);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Manager::speed, 0.5f);
  EXPECT_TRUE(Bars("Boost").empty()) << "the bar comes with the fast phase";
  RunSeconds(0.7f);
  EXPECT_FLOAT_EQ(Manager::speed, 10) << "four times the speed before";
  EXPECT_TRUE(touch().blurEffect->activeSelf());
  EXPECT_FALSE(trail.enabled());
  ASSERT_EQ(Bars("Boost").size(), 1u);
  EXPECT_FLOAT_EQ(Bars("Boost")[0]->duration, 1);
  bool shaken = false;
  // A single frame can fall on a zero offset, so ten are sampled and one moved frame is enough.
  for (int frame = 0; frame < 10; ++frame) {
    RunFrames(1);
    shaken |= camera.transform().localPosition() != Vector2{};
  }
  EXPECT_TRUE(shaken);
  // The same kind of hazard is put on the ship again at the end of the test, where it does lose
  // the run. The pair shows that the protection belongs to the Boost and ends with it.
  MakeThing("Killable", ship()->transform().position());
  RunSeconds(0.9f);  // 2.3 s
  EXPECT_FALSE(manager().isLost) << "hazards are ignored";
  EXPECT_FLOAT_EQ(Manager::speed, 10);
  RunSeconds(0.5f);  // 2.8 s: 0.3 s of slowing down
  // The speed falls by 10 a second: after 0.3 s it is 10 - 3 = 7, and the whole way from 10 to 2.5
  // takes 0.75 s, from 2.5 s to 3.25 s. The tolerance of 0.4 allows for a few frames of drift.
  EXPECT_NEAR(Manager::speed, 7, 0.4f);
  EXPECT_TRUE(player().isBoosted);
  // Everything is still there at about 2.8 s and gone at about 3.4 s, which places the clearing at
  // the end of the Boost and not at its start.
  for (const auto& thing : clearedThings) EXPECT_TRUE(thing);
  RunSeconds(0.6f);  // back at 2.5 from 3.25 s
  EXPECT_FLOAT_EQ(Manager::speed, 2.5f);
  EXPECT_FALSE(player().isBoosted);
  EXPECT_TRUE(manager().canGenerateBlocks);
  EXPECT_FALSE(touch().blurEffect->activeSelf());
  EXPECT_TRUE(trail.enabled());
  EXPECT_EQ(ShipChildrenNamed("BoostEffect"), 0);
  for (size_t i = 0; i < cleared.size(); ++i) EXPECT_FALSE(clearedThings[i]) << cleared[i];
  for (size_t i = 0; i < spared.size(); ++i) EXPECT_TRUE(sparedThings[i]) << spared[i];
  EXPECT_NE(scene().Find("Explosion"), nullptr);

  MakeThing("Killable", ship()->transform().position());
  RunFrames(3);
  EXPECT_TRUE(manager().isLost) << "vulnerable again";
}

TEST_F(PowerUpsTest, TheSlowMowSlowsTheGameForItsDurationInRealTimeAndItsBarEndsWithIt) {
  PickUp("SlowMow");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
  ASSERT_EQ(Bars("SlowMow").size(), 1u);
  // The bar counts game time while the effect lasts 3 s of real time. At a scale of 0.7, 3 real
  // seconds are 2.1 game seconds, so with this duration the two end together.
  EXPECT_FLOAT_EQ(Bars("SlowMow")[0]->duration, 3 * 0.7f);
  EXPECT_EQ(ShipChildrenNamed("SlowMowEffect"), 1);
  RunSeconds(2.85f);  // frames of real time
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
  EXPECT_EQ(Bars("SlowMow").size(), 1u);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(player().isSlowMoed);
  EXPECT_TRUE(Bars("SlowMow").empty());
  EXPECT_EQ(ShipChildrenNamed("SlowMowEffect"), 0);
}

// A stand-in for the bullet, which only has to be made and removed.
Template TestBullet() {
  // A Template is a name and a function that makes the object in a given scene. The name is
  // repeated on the object because the test counts the ship's children by it.
  return {"TestBullet", [](Scene& s) -> GameObject& { return s.CreateObject("TestBullet"); }};
}

TEST_F(PowerUpsTest, BulletsLeaveEveryHalfSecondFromThePickupAndASecondPickupAddsAStream) {
  // The bullet has to be replaced before the pickup, since the first one is fired at that moment.
  player().bullet = TestBullet();
  PickUp("Bullet");
  EXPECT_EQ(ShipChildrenNamed("TestBullet"), 1) << "the first at the pickup";
  RunSeconds(1.25f);
  // Fired at 0, 0.5 and 1 s; the next is due at 1.5 s.
  EXPECT_EQ(ShipChildrenNamed("TestBullet"), 3);
  PickUp("Bullet");  // about 1.27 s
  EXPECT_EQ(ShipChildrenNamed("TestBullet"), 4);
  RunSeconds(1.3f);  // about 2.6 s: 0, 0.5 ... 2.5 and 1.28, 1.78, 2.28
  EXPECT_EQ(ShipChildrenNamed("TestBullet"), 9);
  RunSeconds(0.5f);  // about 3.1 s: the first bullet is 3 s old as the first stream fires again
  // The first stream has six left, those of 0.5 to 3.0 s, as its bullet of 0 s has just gone. The
  // second has four, from 1.28 to 2.78 s.
  EXPECT_EQ(ShipChildrenNamed("TestBullet"), 10);
  RunSeconds(1.5f);  // about 4.6 s: 3 s after the second pickup
  EXPECT_FALSE(player().haveBullet);
  // The last bullet can have left no later than about 4.3 s and lives 3 s, so by 7.6 s none
  // remains unless a stream is still firing.
  RunSeconds(3);
  EXPECT_EQ(ShipChildrenNamed("TestBullet"), 0) << "each goes after 3 s, and no more come";
}

TEST_F(PowerUpsTest, TheMagnetPullsCoinsWithinFourUnitsAndAPulledCoinKeepsComing) {
  Manager::speed = 0.05f;  // a slow pull, so that the coin is still on its way when the Magnet ends
  const Vector2 at = ship()->transform().position();
  // The two coins stand on either side of the limit: 3.9 is pulled, while exactly 4.0 is already
  // out of reach.
  const Ref<GameObject> near(MakeThing("Coin", at + Vector2{-3.9f, 0}, 0.4f));
  const Ref<GameObject> far(MakeThing("Coin", at + Vector2{4.0f, 0}, 0.4f));
  // Compared exactly, because a rounding error in the position would move this coin off the very
  // edge that the test is about.
  ASSERT_EQ(Distance(far->transform().position(), at), 4.0f);
  PickUp("Magnet");
  RunFrames(1);
  EXPECT_LT(Distance(near->transform().position(), at), 3.9f) << "pulled at the pickup's own scan";
  RunSeconds(3.05f);
  EXPECT_FALSE(player().isMagneted);
  ASSERT_TRUE(near);
  // Measured after the Magnet has ended, so that any further approach is due to the pull that goes
  // on without it.
  const float left = Distance(near->transform().position(), at);
  RunSeconds(0.1f);
  ASSERT_TRUE(near);
  EXPECT_LT(Distance(near->transform().position(), at), left) << "still coming";
  RunSeconds(1);
  EXPECT_FALSE(near);
  EXPECT_EQ(manager().coinsAmount, 1);
  ASSERT_TRUE(far);
  EXPECT_EQ(Distance(far->transform().position(), at), 4.0f) << "never pulled";
}

TEST_F(PowerUpsTest, ACoinRemovedWhilePulledEndsItsPull) {
  Manager::speed = 0.05f;
  const Ref<GameObject> coin(MakeThing("Coin", ship()->transform().position() + Vector2{-3, 0}, 0.4f));
  PickUp("Magnet");
  const Player& p = player();
  // The count also holds whatever else the player has running. Only two frames pass before it is
  // taken again, too few for the 3 s Magnet to end, so a drop of exactly one is the coin's pull.
  const size_t pulling = scene().scheduler().CountOwnedBy(&p);
  manager().DestroyEveryThing();
  RunFrames(2);
  EXPECT_FALSE(coin);
  EXPECT_EQ(scene().scheduler().CountOwnedBy(&p), pulling - 1) << "the pull ended with its coin";
}

TEST_F(PowerUpsTest, TheEyeTintsEveryBoxAndMarksTheRightOneAlsoInRowsThatComeLater) {
  // Compares every box of a row with the manager's current right answer: green with the eye
  // picture shown for the match, red without it for the others.
  auto expectMarked = [&](const Ref<GameObject>& row) {
    ASSERT_TRUE(row);
    const Blocks& blocks = *row->GetComponent<Blocks>();
    for (const Ref<Box>& box : blocks.blocks) {
      const bool right = box->myNumber == manager().rightAnswer;
      const Color face = box->GetComponent<Image>()->color;
      EXPECT_EQ(face, right ? Color::Green() : Color::Red());
      EXPECT_EQ(box->eyeImg->enabled(), right);
      // The contrast is taken against the tint multiplied by the row's faceShade, not against the
      // bare tint, so a change to either can make this fail.
      EXPECT_GE(ContrastRatio(box->label->color, face * blocks.faceShade), 4.5f)
          << "the number stays readable";
    }
  };
  // Rows held where they are made, above the view, for the length of the test.
  auto still = [](GameObject& row) { row.GetComponent<Rigidbody2D>()->SetEnabled(false); };
  const Ref<GameObject> first(MakeGate(3));
  still(*first);
  RunFrames(2);
  PickUp("Eye");
  expectMarked(first);
  // This row is made while the Eye is already running, so its marks cannot come from the pickup
  // itself. It gets 0.55 s to be noticed.
  const Ref<GameObject> later(MakeGate(4));
  still(*later);
  RunSeconds(0.55f);
  expectMarked(later);
  RunSeconds(3);
  EXPECT_FALSE(player().haveEye);
  expectMarked(later);  // the tints stay
}

TEST_F(PowerUpsTest, TheBarKeepsItsHighTintToHalfTheMiddleBelowHalfAndTheLowBelowAQuarter) {
  touch().InstantiatePowerUpBar("Shield", 1);
  PowerUpPanelManager& bar = *Bars("Shield")[0];
  struct Case {
    int steps;
    Color tint;
  };
  int done = 0;
  // One step takes 0.02 off the fill. Step 24 leaves 0.52 and step 26 leaves 0.48, on either side
  // of half; step 37 leaves 0.26 and step 39 leaves 0.22, on either side of a quarter.
  for (const Case c : {Case{1, bar.HighProgBarAmountColor}, Case{24, bar.HighProgBarAmountColor},
                       Case{26, bar.middleProgBarAmountColor}, Case{37, bar.middleProgBarAmountColor},
                       Case{39, bar.lowProgBarAmountColor}}) {
    // The steps in the table count from the bar's start, so only the difference to the previous
    // case is run: 1, 23, 2, 11 and 2.
    RunFrames(c.steps - done, Time::kFixedDeltaTime);  // one physics step a frame
    done = c.steps;
    SCOPED_TRACE(c.steps);
    EXPECT_NEAR(bar.powerUpProgressBar->fillAmount, 1 - 0.02f * static_cast<float>(c.steps), 1e-4f);
    EXPECT_EQ(bar.powerUpProgressBar->color, c.tint);
  }
}

// The bar steps before the contacts of the same physics step are sent.
TEST_F(PowerUpsTest, ABarThatEmptiesInTheStepOfANewPickupOfItsKindLeavesItAFreshBar) {
  PickUp("Shield");
  PowerUpPanelManager& old = *Bars("Shield")[0];
  // The bar is destroyed during the step below, after which the reference must not be used; the
  // Ref can still tell that it has gone.
  const Ref<GameObject> oldBar(old.gameObject());
  // With the timer already at the duration, the bar empties in the very next physics step.
  old.realTimer = old.duration;
  // PickUp is not used here because it may run several frames, and the emptying and the pickup
  // have to fall in one and the same step.
  for (const Template& pickup : PowerUpPickups()) {
    if (pickup.name == "Shield") scene().Instantiate(pickup, ship()->transform().position(), 0, nullptr);
  }
  RunFrames(1, Time::kFixedDeltaTime);
  ASSERT_EQ(manager().totShieldCollected, 2) << "picked up in that step";
  EXPECT_FALSE(oldBar);
  const std::vector<PowerUpPanelManager*> bars = Bars("Shield");
  ASSERT_EQ(bars.size(), 1u);
  // Going by its use here, progBarEmpty is true while the bar is running, the opposite of what the
  // name suggests.
  EXPECT_TRUE(bars[0]->progBarEmpty) << "running";
  EXPECT_FLOAT_EQ(bars[0]->duration, 3);
}

// The SlowMow's end timer goes with a lost ship; the slow game time must not outlive it.
TEST_F(PowerUpsTest, LosingTheShipDuringASlowMowGivesBackNormalTimeButNotOutOfAPause) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    // The first round ends with the ship lost, so the second has to lift the finger, revive and
    // place a new ship before it can pick anything up. The finger is lifted at y -3.5, half a unit
    // below the ship.
    if (!ship()) {
      Release(ScreenOf({0, -3.5f}));
      manager().Revive();
      RunFrames(1);
      PlaceShip({0, -3});
    }
    PickUp("SlowMow");
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.7f);
    if (paused) manager().PauseBtn();
    manager().Lose(*ship(), ship()->transform().position());
    RunFrames(1);
    EXPECT_EQ(ship(), nullptr);
    // A lost ship puts the slowed time back to 1, but a paused game has to stay at 0, or the loss
    // would set it going behind the pause panel.
    EXPECT_FLOAT_EQ(Time::timeScale(), paused ? 0 : 1);
    if (paused) manager().ResumeBtn();
  }
}

}  // namespace
