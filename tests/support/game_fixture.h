#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

class Manager;

// Drives the real engine headless: fresh clocks, input, store and random source for every test,
// frames stepped at a fixed frame time.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  // A scene built by the given function, active at once.
  Scene& OpenScene(std::function<void(Scene&)> build = {});
  void RunFrames(int frames, float frameTime = kFrame);
  void RunSeconds(float seconds, float frameTime = kFrame);
  // Every debug line logged since the last call.
  std::vector<std::string> Logged();
  bool WasLogged(const std::string& line);

  // Touches in screen pixels (origin lower left), applied at the next frame's input stage.
  void Press(Vector2 screen, int finger = 0);
  void MoveTo(Vector2 screen, int finger = 0);
  void Release(Vector2 screen, int finger = 0);

 private:
  std::vector<std::string> logged_;
};

// The real game scene from the scene setup.
class GameTest : public EngineTest {
 protected:
  Scene& OpenGame();
  Manager& manager();
};
