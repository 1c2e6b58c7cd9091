// What the platform is told of a run: it keeps a phone's screen on only while one plays.
#include <gtest/gtest.h>

#include "platform/core/scenes.h"
#include "run/Manager.h"
#include "run/RunState.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"

namespace {

class RunStateTest : public GameTest {
 protected:
  RunState Now() { return RunStateOf(*SceneManager::GetActiveScene()); }
  void Crash() {
    GameObject* s = ship();
    if (!s) s = &PlaceShip({0, -3});
    manager().Lose(*s, s->transform().position());
    Release(ScreenOf({0, -3.5f}));
    RunFrames(3);
  }
};

TEST_F(RunStateTest, FollowsARunFromItsStartThroughPauseAndSecondChanceToItsSummary) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  EXPECT_EQ(Now(), RunState::Playing) << "the run's screen, before the first touch";
  PlaceShip({0, -3});
  EXPECT_EQ(Now(), RunState::Playing);
  manager().PauseBtn();
  RunFrames(1);
  EXPECT_EQ(Now(), RunState::Paused);
  manager().ResumeBtn();
  RunFrames(1);
  EXPECT_EQ(Now(), RunState::Playing);
  Crash();
  EXPECT_EQ(Now(), RunState::Crashed);
  manager().ReviveUsingDimaonds();
  RunFrames(1);
  EXPECT_EQ(Now(), RunState::Playing) << "revived";
  Crash();
  EXPECT_EQ(Now(), RunState::Over) << "the second crash ends the run";
  SceneManager::Open(kMainMenu);
  RunFrames(2);
  EXPECT_EQ(Now(), RunState::Away);
}

}  // namespace
