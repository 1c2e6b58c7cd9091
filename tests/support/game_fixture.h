#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"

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
  int TimesLogged(const std::string& line);

  // Touches in screen pixels (origin lower left), applied at the next frame's input stage.
  void Press(Vector2 screen, int finger = 0);
  void MoveTo(Vector2 screen, int finger = 0);
  void Release(Vector2 screen, int finger = 0);

 private:
  std::vector<std::string> logged_;
};

// The real game scene from the scene setup. The camera shows 10 world units of height.
class GameTest : public EngineTest {
 protected:
  Scene& OpenGame();
  Manager& manager();
  static Vector2 ScreenOf(Vector2 world);
  // Touches down so that the ship stands at `world` (it sits half a unit above the finger).
  GameObject& PlaceShip(Vector2 world);
  void DragShipTo(Vector2 world);
  GameObject* ship();
  // A row of the current form with the right answer at `rightIndex`, the ship held below it.
  GameObject& MakeGate(int boxes);
  // World x of the centre of box `index` in the newest row, from the row's layout rules.
  float BoxCentreX(int index);
  // Keeps the conductor from making gates of its own, as a boss phase does.
  void HoldGeneration();
  // Keeps the distance meter from scoring, so that a test counts only the points it is about.
  void HoldDistanceScore();
  // A trigger tagged as asked, standing still at `world`.
  GameObject& MakeThing(const char* tag, Vector2 world, float size = 0.6f);
};
