/*
 * Holds the registered scene builders, the active scene and at most one pending load, all in the
 * state behind S(). LoadScene and LoadSceneAsync just record a request; AdvanceLoading then builds
 * the scene and activates it, while Open does both at once. The new scene is built while the old
 * one still stands, and its build scope keeps it asleep until the old one has ended.
 */
#include "platform/core/scenes.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/core/scene.h"
#include "platform/os/log.h"

namespace {

struct Entry {
  std::string name;
  int buildIndex;
  SceneManager::Builder builder;
};

struct Loading {
  const Entry* entry = nullptr;
  std::shared_ptr<AsyncOperation> op;
  std::unique_ptr<Scene> scene;
  // Declared after scene so that it is destroyed first, as its destructor works on the scene.
  std::unique_ptr<Scene::BuildScope> scope;  // keeps the built scene asleep until activation
  bool background = false;
};

struct State {
  std::vector<Entry> entries;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Loading> loading;
  std::function<void(std::string_view)> beforeBuild;
  std::function<void(std::string_view)> beforeActivate;
};

// Made on first use, so it is ready even for a Register call during static initialisation.
State& S() {
  static State s;
  return s;
}

// The pointer is good until the next Register, which may move the entries.
const Entry* ByName(std::string_view name) {
  for (const auto& e : S().entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const Entry* ByIndex(int index) {
  for (const auto& e : S().entries) {
    if (e.buildIndex == index) return &e;
  }
  return nullptr;
}

// A new request replaces one still pending. An unknown scene leaves the pending one alone and
// returns an operation that nothing will advance.
std::shared_ptr<AsyncOperation> Request(const Entry* entry, std::string_view what, bool background) {
  auto op = std::make_shared<AsyncOperation>();
  if (!entry) {
    Debug::Log("Scene not found: " + std::string(what));
    return op;
  }
  S().loading = std::make_unique<Loading>();
  S().loading->entry = entry;
  S().loading->op = op;
  S().loading->background = background;
  return op;
}

// A builder that throws takes its half-built scene with it, unwoken.
void Build(Loading& l) {
  if (S().beforeBuild) S().beforeBuild(l.entry->name);
  auto scene = std::make_unique<Scene>(l.entry->name, l.entry->buildIndex);
  auto scope = std::make_unique<Scene::BuildScope>(*scene);
  l.entry->builder(*scene);
  scope->Finish();
  // Handed over once the build has succeeded, so a scene in l means a finished one. Moving the
  // pointer does not move the Scene, so the scope's reference holds.
  l.scene = std::move(scene);
  l.scope = std::move(scope);
  l.op->progress = 0.9f;
}

void Activate(std::unique_ptr<Loading> l) {
  S().active.reset();  // the old scene ends, with everything in it
  // Set before anything wakes, so GetActiveScene already gives the new scene inside Awake.
  S().active = std::move(l->scene);
  if (S().beforeActivate) S().beforeActivate(l->entry->name);
  l->scope.reset();  // wakes the new scene's objects
  l->op->progress = 1;
  l->op->isDone = true;
}

}  // namespace

// A name or a build index names one scene: registering either again replaces the old entry.
void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  // May remove two entries: with "a" at 0 and "b" at 1, registering "a" at 1 replaces both.
  std::erase_if(S().entries, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
  S().entries.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return ByName(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name) { Request(ByName(name), name, false); }

void SceneManager::LoadScene(int buildIndex) {
  Request(ByIndex(buildIndex), std::to_string(buildIndex), false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Request(ByName(name), name, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Request(ByIndex(buildIndex), std::to_string(buildIndex), true);
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }

// Throws on an unknown name, where LoadScene logs. If the build throws, the active scene stays as
// it was.
Scene& SceneManager::Open(std::string_view name) {
  const Entry* entry = ByName(name);
  if (!entry) throw std::runtime_error("no scene named " + std::string(name));
  auto l = std::make_unique<Loading>();
  l->entry = entry;
  l->op = std::make_shared<AsyncOperation>();
  Build(*l);
  Activate(std::move(l));
  return *S().active;
}

void SceneManager::AdvanceLoading() {
  auto& loading = S().loading;
  if (!loading) return;
  if (!loading->scene) {
    try {
      Build(*loading);
    } catch (...) {
      loading.reset();  // asked once, refused once
      throw;
    }
    // A plain LoadScene falls through and is activated in this same call.
    if (loading->background) return;  // activation waits at least one frame, as a real load does
  }
  // While activation is not allowed the scene waits, built and asleep, and is asked about again at
  // the next call. The move empties the pending slot first, so a load requested from Awake is
  // kept.
  if (loading->op->allowSceneActivation) Activate(std::move(loading));
}

void SceneManager::SetBeforeBuild(std::function<void(std::string_view)> hook) {
  S().beforeBuild = std::move(hook);
}

void SceneManager::SetBeforeActivate(std::function<void(std::string_view)> hook) {
  S().beforeActivate = std::move(hook);
}

// Registered scenes and hooks stay, so a scene can be opened again afterwards.
void SceneManager::Close() {
  S().loading.reset();
  S().active.reset();
}
