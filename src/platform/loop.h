#pragma once

#include <cstdint>

class Scene;

// The clocks of the frame loop. Game time follows the game-time scale; real time does not.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxFrameTime = 0.1f;  // a longer stall is not caught up in game time

  static float deltaTime() { return state().inFixedStep ? kFixedDeltaTime : state().deltaTime; }
  static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale() { return state().timeScale; }
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
  static double time() { return state().time; }
  static double unscaledTime() { return state().unscaledTime; }
  static uint64_t frameCount() { return state().frameCount; }

  // Back to the state of a fresh process (a test starting over).
  static void Reset() { state() = {}; }

 private:
  friend class FrameLoop;
  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

class Backend;

// Runs one frame of the active scene, in the engine's fixed order.
class FrameLoop {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // realDeltaTime: seconds since the previous frame.
  static void RunFrame(float realDeltaTime, Backend* backend);
};
