// The game's heaviest moments, headless. The figure is the game's own logic and the engine's per
// frame, without any drawing; each batch of frames starts the moment afresh.
//  - The crowded moment: a five by five letter grid, a square band at its fullest, a ring with its
//    homing seekers and a volley of shocks, all on screen at once. The ship is boosted, so that it
//    passes through everything and the moment lasts.
//  - The heaviest boss fight: the second boss angry with its fire stones, two streams of bullets, a
//    magnet pulling in a group of coins and three power-up bars (the Shield keeps the ship).
#include <benchmark/benchmark.h>

#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Manager.h"
#include "setup/Scenes.h"
#include "setup/Stages.h"
#include "ship/Player.h"

namespace {

constexpr int kFramesABatch = 60;  // a second: the moment is still all on screen at its end

void RunStage(benchmark::State& state, const char* stage, bool boosted) {
  Debug::SetEcho(false);
  PlayerPrefs::OpenInMemory();
  RegisterScenes();
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Time::Reset();
    Random::InitState(7);
    Manager::isGameStarted = false;
    Manager::speed = 2.5f;
    Scene& scene = SceneManager::Open(kMainGame);
    FrameLoop::RunFrame(1.0f / 60, nullptr);
    SetUpStage(scene, stage);
    if (auto* ship = scene.FindObjectOfType<Player>(); ship && boosted) ship->isBoosted = true;
    FrameLoop::RunFrame(1.0f / 60, nullptr);  // past every Start
    state.ResumeTiming();
    for (int i = 0; i < kFramesABatch; ++i) FrameLoop::RunFrame(1.0f / 60, nullptr);
    frames += kFramesABatch;
  }
  state.SetItemsProcessed(frames);  // frames a second; the time a frame is its inverse
  SceneManager::Close();
  PlayerPrefs::Close();
}

void BM_CrowdedFrame(benchmark::State& state) { RunStage(state, "crowded", true); }
void BM_HeaviestBossFrame(benchmark::State& state) { RunStage(state, "heaviest", false); }

BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeaviestBossFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
