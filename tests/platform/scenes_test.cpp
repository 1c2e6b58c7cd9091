/*
 * Drives SceneManager through opening, loading in the background, loading by name and a build that
 * fails. Three scenes are registered by name and index before each test, and a shared counter
 * tells whether the objects of a scene were woken or merely built. Requested loads are carried out
 * by the frames that follow, so the tests step frames between asking and checking.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "support/game_fixture.h"

namespace {

class Marker : public Component {
 public:
  // Static, so it outlives the scenes whose components raise it; SetUp resets it or one test's
  // count would run into the next.
  static inline int awakened = 0;
  void Awake() override { ++awakened; }
};

class ScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Marker::awakened = 0;
    SceneManager::Register("First", 0, [](Scene& s) { s.CreateObject("One"); });
    SceneManager::Register("Second", 1, [](Scene& s) { s.CreateObject("Two").AddComponent<Marker>(); });
    // Throws after its marker object exists, which leaves something that could wrongly be woken.
    SceneManager::Register("Broken", 2, [](Scene& s) {
      s.CreateObject("Half").AddComponent<Marker>();
      throw std::runtime_error("no list");
    });
  }
};

TEST_F(ScenesTest, ABackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::Open("First");
  auto op = SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  RunFrames(3);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  EXPECT_EQ(Marker::awakened, 0) << "the waiting scene is built but not woken";

  op->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
  EXPECT_EQ(Marker::awakened, 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Find("One"), nullptr) << "nothing of the old scene crosses";
}

TEST_F(ScenesTest, LoadingByNameTakesEffectAtTheEndOfTheFrameAndUnknownScenesAreLogged) {
  SceneManager::Open("Second");
  // Both builds name their object "Two", so a lookup by name cannot tell them apart; the reference
  // can, as it empties when the first one goes.
  Ref<GameObject> two(SceneManager::GetActiveScene()->Find("Two"));
  SceneManager::LoadScene("Second");  // a reload makes everything anew
  EXPECT_TRUE(two);
  RunFrames(1);
  EXPECT_FALSE(two);
  EXPECT_NE(SceneManager::GetActiveScene()->Find("Two"), nullptr);

  SceneManager::LoadScene("Nowhere");
  RunFrames(1);
  EXPECT_TRUE(WasLogged("Scene not found: Nowhere"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
}

// A half-built scene's objects would wake into a tree that lacks what they were promised.
TEST_F(ScenesTest, ABuildThatThrowsWakesNothingAndLeavesTheOldSceneActive) {
  SceneManager::Open("First");
  EXPECT_THROW(SceneManager::Open("Broken"), std::runtime_error);
  EXPECT_EQ(Marker::awakened, 0);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");

  SceneManager::LoadScene("Broken");
  // The request itself returns normally; the exception comes out of the frame that tries to build
  // the scene.
  EXPECT_THROW(RunFrames(1), std::runtime_error);
  EXPECT_EQ(Marker::awakened, 0);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  RunFrames(2);  // the refused load is not tried again
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

}  // namespace
