#pragma once

#include <cstdint>
#include <functional>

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

// Where in a frame work from outside the engine runs, such as a service's own clock or a store's
// second tries.
enum class FramePlace {
  // The frame's real time is known and the game's clocks have not moved yet, so a time scale set
  // here already holds for this frame's game time.
  BeforeGameClock,
  // Everything else in the frame is done, a scene that finished loading included. Only in a frame
  // with an active scene.
  AfterFrame,
};

// Keeps a piece of work in every frame until the hook goes (or is moved over).
class FrameHook {
 public:
  FrameHook() = default;
  ~FrameHook() { End(); }
  FrameHook(FrameHook&& other) noexcept;
  FrameHook& operator=(FrameHook&& other) noexcept;
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;

 private:
  friend class FrameLoop;
  explicit FrameHook(uint64_t id) : id_(id) {}
  void End();
  uint64_t id_ = 0;
};

// Runs one frame of the active scene, in the engine's fixed order.
class FrameLoop {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // realDeltaTime: seconds since the previous frame.
  static void RunFrame(float realDeltaTime, Backend* backend);
  // The work runs at its place in every frame, after the work added there before it.
  [[nodiscard]] static FrameHook AddHook(FramePlace place, std::function<void()> work);
};
