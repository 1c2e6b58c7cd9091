// The camera shake: where it puts the camera while it runs, and where it leaves it.
#include <gtest/gtest.h>

#include <vector>

#include "hazards/CameraShake.h"
#include "platform/core/draw.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "support/game_fixture.h"

namespace {

// Runs the shakes, as the shock volley and the Boost do from components of their own.
class Starter : public Component {};

class CameraShakeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Scene& scene = OpenScene();
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    shake = camera.AddComponent<CameraShake>();
    starter = scene.CreateObject("Starter").AddComponent<Starter>();
    RunFrames(1);
  }
  Vector2 At() const { return shake->transform().localPosition(); }
  bool Displaced() const { return At() != Vector2{0, 0}; }
  RoutineHandle Start(float duration) { return starter->StartRoutine(shake->Shake(duration, 0.2f, 0)); }

  Ref<CameraShake> shake;
  Ref<Starter> starter;
};

TEST_F(CameraShakeTest, TheCameraJumpsBetweenRestAndOneMagnitudeBackThenRests) {
  const float delay = 0.5f;
  starter->StartRoutine(shake->Shake(0.25f, 0.2f, delay));
  const double start = Time::time();
  int displaced = 0;
  while (Time::time() - start < 1) {
    RunFrames(1);
    const Vector2 p = At();
    EXPECT_TRUE(p.x == 0 || p.x == -0.2f) << p.x;
    EXPECT_TRUE(p.y == 0 || p.y == -0.2f) << p.y;
    if (Displaced()) {
      ++displaced;
      EXPECT_GE(Time::time() - start, delay);
      EXPECT_LE(Time::time() - start, delay + 0.25 + kFrame);
    }
  }
  EXPECT_GT(displaced, 5);
  EXPECT_FALSE(Displaced());
}

// A second shake begun while the first holds the camera off its rest (a volley during a Boost).
TEST_F(CameraShakeTest, OverlappingShakesLeaveTheCameraAtRestWhicheverEndsLast) {
  for (const float second : {0.25f, 0.05f}) {
    SCOPED_TRACE(second);
    Start(0.25f);
    while (!Displaced()) RunFrames(1);
    Start(second);
    RunSeconds(0.5f);
    EXPECT_FALSE(Displaced());
  }
}

// The Boost's shake runs on the ship, which may be destroyed in the middle of it: its routines
// end at once, wherever the camera stands.
TEST_F(CameraShakeTest, AShakeCutShortPutsTheCameraBack) {
  Start(1);
  while (!Displaced()) RunFrames(1);
  starter->StopAllRoutines();
  EXPECT_FALSE(Displaced());
}

}  // namespace
