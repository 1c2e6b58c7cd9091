#include "platform/core/loop.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/backend.h"
#include "platform/core/input.h"
#include "platform/core/main_thread.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"

namespace {

struct Hooked {
  FramePlace place;
  std::function<void()> work;
};

// By id, which is the order of adding. A hook may come or go on any thread (the saves open on their
// own while the window comes up); the work runs in the frame.
struct Hooks {
  std::mutex mutex;
  uint64_t nextId = 1;
  std::map<uint64_t, Hooked> byId;
};

// Never destroyed: a hook kept by a static of another file may end after this file's statics at exit.
Hooks& H() {
  static Hooks& hooks = *new Hooks;
  return hooks;
}

// A piece of work may end its own hook or another's, or add one, while they go round: the next one
// is looked up afresh each time, and the work runs from a copy that outlives its hook.
void RunHooks(FramePlace place) {
  Hooks& hooks = H();
  for (uint64_t after = 0;;) {
    std::function<void()> work;
    {
      const std::lock_guard lock(hooks.mutex);
      auto it = hooks.byId.upper_bound(after);
      while (it != hooks.byId.end() && it->second.place != place) ++it;
      if (it == hooks.byId.end()) return;
      after = it->first;
      work = it->second.work;
    }
    work();
  }
}

}  // namespace

FrameHook::FrameHook(FrameHook&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
  if (this != &other) {
    End();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void FrameHook::End() {
  if (!id_) return;
  Hooks& hooks = H();
  const std::lock_guard lock(hooks.mutex);
  hooks.byId.erase(std::exchange(id_, 0));
}

FrameHook FrameLoop::AddHook(FramePlace place, std::function<void()> work) {
  Hooks& hooks = H();
  const std::lock_guard lock(hooks.mutex);
  const uint64_t id = hooks.nextId++;
  hooks.byId.emplace(id, Hooked{place, std::move(work)});
  return FrameHook(id);
}

void FrameLoop::RunFrame(float realDeltaTime, Backend* backend) {
  Time::State& t = Time::state();
  t.unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, Time::kMaxFrameTime);
  RunHooks(FramePlace::BeforeGameClock);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  ++t.frameCount;

  Scene* scene = SceneManager::GetActiveScene();
  if (backend) backend->PumpEvents();
  if (!scene) return;

  t.fixedAccumulator += t.deltaTime;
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
  RunHooks(FramePlace::AfterFrame);
}
