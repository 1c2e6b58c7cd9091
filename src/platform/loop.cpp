/*
 * Advances the game clocks and takes the active scene through one frame. Fixed steps with physics
 * come first, then input, work posted by other threads, the scene's updates and the drawing.
 * Flushing removals and advancing scene loading wait until the frame has been drawn.
 */
#include "platform/loop.h"

#include <algorithm>

#include "platform/ads.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/main_thread.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/ui.h"

void FrameLoop::RunFrame(float realDeltaTime, Backend* backend) {
  Time::State& t = Time::state();
  t.unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, Time::kMaxFrameTime);
  // Before the game's clock: a video plays on in real time and holds the game under it still.
  RewardedVideo::Shared().Advance(t.unscaledDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  ++t.frameCount;

  Scene* scene = SceneManager::GetActiveScene();
  if (backend) backend->PumpEvents();
  if (!scene) return;

  t.fixedAccumulator += t.deltaTime;
  // At most eight steps run per frame, and the time left over is cut to one step below. A 0.1 s
  // frame at time scale 3 owes about 15 steps: 8 run, and the remaining 0.14 s shrinks to 0.02.
  for (int steps = 0; t.fixedAccumulator >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame;
       ++steps) {
    t.fixedAccumulator -= Time::kFixedDeltaTime;
    t.inFixedStep = true;
    scene->StartPending();
    scene->FixedUpdateAll();
    scene->physics().Step(Time::kFixedDeltaTime);
    t.inFixedStep = false;
  }
  t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(Time::kFixedDeltaTime));

  Input::BeginFrame();
  UI::DispatchPointer(*scene);
  MainThread::RunPosted();
  scene->StartPending();
  scene->UpdateAll();
  scene->scheduler().ResumeDue();
  scene->LateUpdateAll(t.deltaTime);
  if (backend) backend->Draw(*scene);
  scene->scheduler().ResumeEndOfFrame();
  scene->FlushRemovals();
  SceneManager::AdvanceLoading();
  PlayerPrefs::RetryUnsaved();
}
