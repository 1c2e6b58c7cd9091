#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scheduler.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"

class PhysicsWorld;

// One loaded scene: its objects, their routines and their physics world.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // While a scope is open (scene setup, a template being built) new objects wait to wake until
  // the outermost scope closes, so that Awake sees the finished tree with its parents in place.
  // A build that throws leaves a half-made tree, which never wakes.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    // The build is over: what its objects name by path is looked up now, and a name that leads
    // nowhere throws, while waking still waits for the scope to close. A scope inside another
    // leaves this to the outermost one, whose tree is the finished one.
    void Finish();

   private:
    Scene& scene_;
    int exceptions_;
  };

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& tmpl, Vector2 position, float rotation, Transform* parent);
  // Removal happens at the end of the frame (or after the delay, in game time), with the subtree.
  void Destroy(GameObject& object, float delay = 0);

  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  // Objects without a parent, in creation order.
  std::vector<GameObject*> Roots() const;

  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  size_t objectCount() const { return objects_.size(); }

  // The frame's stages, called by the loop in its order.
  void StartPending();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll(float deltaTime);
  void FlushRemovals();

  // Engine side of the object lifecycle.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);

 private:
  void Wake(GameObject& object);
  void WakeComponent(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void MarkRemoving(GameObject& object, std::vector<GameObject*>& out);

  std::string name_;
  int buildIndex_;
  int building_ = 0;
  // Declared first so that they are destroyed last: objects unregister from them as they go.
  std::unique_ptr<PhysicsWorld> physics_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // in creation order
  std::vector<Ref<Component>> startQueue_;
  std::vector<GameObject*> sleeping_;  // made inside a build scope, waiting to wake
  struct TimedRemoval {
    Ref<GameObject> object;
    double due;
  };
  std::vector<TimedRemoval> timedRemovals_;
  std::vector<GameObject*> removals_;
};
