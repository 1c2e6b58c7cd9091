// The obstacle spawner: obstacles on the conductor's obstacle turns, and the volleys of electric
// shocks with their warning sign and camera shakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hazards/ElectricChocObstacle.h"
#include "hazards/ObstacleRespawner.h"
#include "menu/UIManager.h"
#include "platform/core/audio.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "support/game_fixture.h"

namespace {

// The helpers look the spawner and camera up on each call, so they stay right after a test opens
// the game again in a loop. Both dereference what they find unchecked, so a game must be open
// first.
class SpawnerTest : public GameTest {
 protected:
  ObstacleRespawner& spawner() { return *manager().spawner; }
  Transform& camera() { return SceneManager::GetActiveScene()->FindWithTag("MainCamera")->transform(); }
  // Plain obstacles and the warning sign hang under the same parent, so the component tells the
  // shocks apart. The raw pointers hold only while the shocks live; callers that step frames and
  // compare wrap them in a Ref.
  std::vector<GameObject*> Shocks() {
    std::vector<GameObject*> out;
    for (Transform* child : spawner().transform().children()) {
      if (child->gameObject().GetComponent<ElectricChocObstacle>()) out.push_back(&child->gameObject());
    }
    return out;
  }
};

TEST_F(SpawnerTest, NothingIsMadeBeforeTheShipIsPlaced) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  // Starting from 2 makes both outcomes visible: the refused call has to leave 2 alone, and the
  // accepted one overwrites it with its argument, 3.
  ObstacleRespawner::partsCountToEnable = 2;
  spawner().GenerateRandomObst(3);
  EXPECT_EQ(spawner().transform().childCount(), 0);
  EXPECT_EQ(ObstacleRespawner::partsCountToEnable, 2) << "not even the difficulty is taken";

  // Raising the flag by hand is enough to let the same call through; no ship is placed here.
  Manager::isGameStarted = true;
  spawner().GenerateRandomObst(3);
  ASSERT_EQ(spawner().transform().childCount(), 1);
  EXPECT_EQ(ObstacleRespawner::partsCountToEnable, 3);
  EXPECT_EQ(spawner().transform().GetChild(0)->position(), spawner().transform().position());
}

TEST_F(SpawnerTest, AnObstacleLastsFourTimesTheSpeedInSeconds) {
  struct Case {
    float speed;
    float seconds;
  };
  // Four times 2.5 is 10 s and four times 4 is 16 s. The second speed rules out a fixed lifetime.
  for (const Case c : {Case{2.5f, 10}, Case{4, 16}}) {
    SCOPED_TRACE(c.speed);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    Manager::isGameStarted = true;
    Manager::speed = c.speed;
    spawner().GenerateRandomObst(1);
    // The Ref tests false once the object is destroyed, where a plain pointer would dangle.
    const Ref<GameObject> obstacle(spawner().transform().GetChild(0)->gameObject());
    // The two checks fall 0.05 s on either side of the deadline, at 9.95 s and 10.05 s for a speed
    // of 2.5.
    RunSeconds(c.seconds - 0.05f);
    EXPECT_TRUE(obstacle);
    RunSeconds(0.1f);
    EXPECT_FALSE(obstacle);
  }
}

TEST_F(SpawnerTest, TheWarningSignSlidesDownAtOneAndAHalfTimesTheSpeedForTwiceTheSpeedInSeconds) {
  OpenGame();
  RunFrames(1);
  Manager::speed = 2.5f;
  spawner().SpawnAndMoveThunderBlaka();
  const Ref<GameObject> sign(spawner().transform().Find("WarningSign")->gameObject());
  ASSERT_TRUE(sign->GetComponent<Rigidbody2D>());
  const float startY = sign->transform().position().y;
  RunSeconds(1);
  // 1.5 * 2.5 = 3.75 units in the first second. The tolerance is a little more than one 60 Hz
  // frame of travel, 0.0625.
  EXPECT_NEAR(startY - sign->transform().position().y, 3.75f, 0.07f);
  // Brings the clock to 4.95 s, just short of the lifetime of 2 * 2.5 = 5 s; the next run passes
  // it.
  RunSeconds(3.95f);
  EXPECT_TRUE(sign);
  RunSeconds(0.1f);
  EXPECT_FALSE(sign);
}

// The volley runs on the conductor, as the difficulty schedule starts it. Times are seconds
// after the start; the camera is watched for its jitter.
TEST_F(SpawnerTest, AVolleyWarnsThenStrikesEveryTwoSecondsWithAShakeAtEachStrike) {
  struct Case {
    int shocks;
    std::vector<double> made;
    std::vector<double> shakes;
    double over;
  };
  // The warning takes 3 s, then shocks come 2 s apart, at 3 and 5. Each strikes 1.5 s after it
  // came, at 4.5 and 6.5, and the routine ends one interval after the last shock, at 3 + 2 * 2 =
  // 7. With no shocks just the warning remains.
  for (const Case& c : {Case{2, {3, 5}, {4.5, 6.5}, 7}, Case{0, {}, {}, 3}}) {
    SCOPED_TRACE(c.shocks);
    OpenGame();
    RunFrames(1);
    Manager& m = manager();
    Logged();
    const double start = Time::time();
    const RoutineHandle volley = m.StartRoutine(spawner().GenerateElectricChocs(c.shocks, 2.0f));
    EXPECT_TRUE(spawner().transform().Find("WarningSign")) << "the sign comes at once";

    std::vector<Ref<GameObject>> seen;
    std::vector<double> made, displaced;
    double over = -1;
    // Watching for a second beyond the expected end would catch a surplus shock or a shake that
    // goes on too long.
    while (Time::time() - start < c.over + 1) {
      RunFrames(1);
      const double t = Time::time() - start;
      for (GameObject* shock : Shocks()) {
        // A shock stays in the scene for many frames, so only its first sighting gives its time.
        if (std::find(seen.begin(), seen.end(), Ref<GameObject>(shock)) != seen.end()) continue;
        seen.emplace_back(shock);
        made.push_back(t);
      }
      const Vector2 at = camera().localPosition();
      // Either axis may be 0 in the middle of a shake, so a frame with both at 0 proves nothing.
      // That is why the checks below ask for some displaced frame near a moment, not for an
      // unbroken run of them.
      if (at != Vector2{0, 0}) {
        displaced.push_back(t);
        EXPECT_TRUE((at.x == 0 || at.x == -0.2f) && (at.y == 0 || at.y == -0.2f))
            << "a shake of 0.2 puts the camera at " << at.x << ", " << at.y;
      }
      if (over < 0 && !SceneManager::GetActiveScene()->scheduler().IsRunning(volley)) over = t;
    }
    constexpr double kFrameSlack = 1.5 * kFrame;
    ASSERT_EQ(made.size(), c.made.size());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_NEAR(made[i], c.made[i], kFrameSlack);
    EXPECT_NEAR(over, c.over, kFrameSlack);
    for (double shake : c.shakes) {
      // For a shake at 4.5 s, one displaced frame must lie within 0.1 s of 4.5 and another check
      // wants one within 0.1 s of 4.75.
      EXPECT_TRUE(std::any_of(displaced.begin(), displaced.end(),
                              [&](double t) { return std::abs(t - shake) < 0.1; }))
          << "the camera jitters from " << shake;
      EXPECT_TRUE(std::any_of(displaced.begin(), displaced.end(),
                              [&](double t) { return std::abs(t - (shake + 0.25)) < 0.1; }))
          << "the camera jitters until " << shake + 0.25;
    }
    // The converse: a displaced frame outside the windows, such as 4.5 to 4.75, fails. Without
    // shocks there are no windows, so the camera may not move at all.
    for (double t : displaced) {
      EXPECT_TRUE(std::any_of(
          c.shakes.begin(), c.shakes.end(),
          [&](double shake) { return t >= shake - kFrameSlack && t <= shake + 0.25 + kFrameSlack; }))
          << "the camera is off its rest at " << t;
    }
    EXPECT_EQ(camera().localPosition(), (Vector2{0, 0}));
    const auto lines = Logged();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HELLO!!"), c.shocks);
  }
}

TEST_F(SpawnerTest, AShockStrikesWhereTheShipWasWhenItCameOrStaysAtTheSpawnerWithoutOne) {
  for (const bool withShip : {true, false}) {
    SCOPED_TRACE(withShip ? "ship" : "no ship");
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    if (withShip) PlaceShip({1, -2});
    // Made directly from the template, the shock skips the volley's 3 s of warning.
    spawner().Instantiate(spawner().electricChoc, spawner().transform().position(), 0,
                          &spawner().transform());
    RunFrames(1);
    ASSERT_EQ(Shocks().size(), 1u);
    const Vector2 expected = withShip ? Vector2{1, -2} : spawner().transform().position();
    EXPECT_NEAR(Distance(Shocks()[0]->transform().position(), expected), 0, 1e-4f);
    if (withShip) {
      DragShipTo({-1, -2});
      RunFrames(10);
      EXPECT_NEAR(Distance(Shocks()[0]->transform().position(), expected), 0, 1e-4f) << "it does not follow";
      Release(ScreenOf({-1, -2.5f}));
      RunFrames(1);
    }
  }
}

// The marker is harmless; the strike, 1.5 s after the shock came, is deadly while it flashes.
TEST_F(SpawnerTest, TheStrikeDestroysAShipOnItsSpotUnlessShieldedAndOnlyWhileItFlashes) {
  struct Case {
    const char* what;
    bool shielded;
    float arriveAt;  // seconds after the shock came; 0: there all along
    bool lost;
  };
  // The third ship leaves during the marker and returns 2 s after the shock came, which shows that
  // the spot is harmless again once the flash is over.
  for (const Case& c : {Case{"on the spot", false, 0, true}, Case{"shielded", true, 0, false},
                        Case{"after the flash", false, 2.0f, false}}) {
    SCOPED_TRACE(c.what);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    Manager& m = manager();
    PlaceShip({0, -2});
    ship()->GetComponent<Player>()->isShielded = c.shielded;
    spawner().Instantiate(spawner().electricChoc, spawner().transform().position(), 0,
                          &spawner().transform());
    RunFrames(1);
    GameObject& strike = Shocks()[0]->transform().Find("Strike")->gameObject();
    EXPECT_EQ(strike.tag, "Killable");
    if (c.arriveAt > 0) DragShipTo({2, -2});
    RunSeconds(1.4f);
    EXPECT_FALSE(m.isLost) << "the marker does no harm";
    if (c.arriveAt > 0) {
      RunSeconds(c.arriveAt - 1.4f);
      DragShipTo({0, -2});
    }
    // Carries the first two cases from 1.4 s to 1.9 s, across the strike at 1.5 s, and the third
    // from 2 s to 2.5 s.
    RunSeconds(0.5f);
    EXPECT_EQ(m.isLost, c.lost);
    if (c.lost) {
      EXPECT_EQ(m.lossCause, "ElectricChocObstacle");
    }
    Release(ScreenOf({0, -2.5f}));
    RunFrames(1);
  }
}

TEST_F(SpawnerTest, TheSignSoundsItsWarningAndTheShockItsStrikeWhileSoundEffectsAreOn) {
  for (const bool sfx : {true, false}) {
    SCOPED_TRACE(sfx ? "on" : "off");
    OpenGame();
    RunFrames(1);
    UIManager::isSfxOn = sfx;
    Audio::TakePlayed();
    spawner().SpawnAndMoveThunderBlaka();
    spawner().Instantiate(spawner().electricChoc, spawner().transform().position(), 0,
                          &spawner().transform());
    // Sign and shock are made together, so the single "warning" shows that the shock is silent
    // until it strikes. The runs then stop at about 1.43 s and 1.63 s, either side of the strike.
    RunFrames(2);
    EXPECT_EQ(Audio::TakePlayed(), sfx ? std::vector<std::string>{"warning"} : std::vector<std::string>{});
    RunSeconds(1.4f);
    EXPECT_TRUE(Audio::TakePlayed().empty());
    RunSeconds(0.2f);
    EXPECT_EQ(Audio::TakePlayed(), sfx ? std::vector<std::string>{"shock"} : std::vector<std::string>{});
  }
}

}  // namespace
