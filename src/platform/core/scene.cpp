/*
 * Takes objects and their components through waking, starting, updating and removal. Waking calls
 * Awake, queues the component for Start and calls OnEnable; StartPending later calls Start, and
 * from then on FixedUpdate and Update reach it. Objects made inside a build scope wait in
 * sleeping_ until the outermost scope closes. Destroy merely lists an object and FlushRemovals
 * frees it, so the pointers in components_ stay good while the other stages run.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <exception>

#include "platform/core/loop.h"
#include "platform/core/physics.h"

// The exception count is noted so that the destructor can tell a build that threw from one that
// merely runs while an older exception is being handled.
Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene), exceptions_(std::uncaught_exceptions()) {
  ++scene_.building_;
}

Scene::BuildScope::~BuildScope() {
  if (--scene_.building_ > 0) return;
  std::vector<GameObject*> waking;
  // Emptied before anything wakes, because Awake may open a scope of its own that fills the list
  // again. It also drops the objects of a failed build, so that a later scope does not wake them.
  waking.swap(scene_.sleeping_);
  if (std::uncaught_exceptions() > exceptions_) return;
  for (GameObject* o : waking) {
    // Waking a parent wakes its children too, so an object further down the list may already be
    // live.
    if (!o->live_) scene_.Wake(*o);
  }
}

void Scene::BuildScope::Finish() {
  if (scene_.building_ > 1) return;
  for (GameObject* o : scene_.sleeping_) {
    for (const auto& c : o->components_) c->EngineBind();
  }
}

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
  // Routines are stopped while the objects they work on still exist.
  scheduler_.StopAll();
  // Children before parents, so that no transform outlives the parent it points at.
  while (!objects_.empty()) objects_.pop_back();
}

// The parent is set before waking, so Awake sees the object in its place. The returned reference
// stays good when objects_ grows, since the list holds pointers.
GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent) o.transform().SetParent(parent, false);
  if (building_ > 0) {
    sleeping_.push_back(&o);
  } else {
    Wake(o);
  }
  return o;
}

GameObject& Scene::Instantiate(const Template& tmpl, Vector2 position, float rotation, Transform* parent) {
  // Keeps the tree asleep until it has been placed, so Awake sees the final position. Inside an
  // outer scope the objects are still asleep when this returns.
  BuildScope scope(*this);
  GameObject& root = tmpl.build(*this);
  root.transform().SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  scope.Finish();
  return root;
}

void Scene::Destroy(GameObject& object, float delay) {
  if (object.removing_) return;
  if (delay > 0) {
    // Held as a Ref, because the object may be removed some other way before its time comes.
    timedRemovals_.push_back({Ref<GameObject>(object), Time::time() + delay});
    return;
  }
  removals_.push_back(&object);
}

// The list keeps creation order, so the oldest active match wins.
GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->transform().parent() && !o->isRemoving()) out.push_back(o.get());
  }
  return out;
}

void Scene::OnComponentAttached(Component& component) {
  components_.push_back(&component);
  GameObject& o = component.gameObject();
  // An object that is not live yet wakes this component later, along with its others.
  if (o.live_ && o.activeInHierarchy()) WakeComponent(component);
}

void Scene::Wake(GameObject& object) {
  // Set even when the object is inactive: it marks that the object is past its build, so that
  // turning it on later wakes it.
  object.live_ = true;
  if (!object.activeInHierarchy()) return;
  // The list may grow while Awake runs (a component adding another); index, do not iterate.
  for (size_t i = 0; i < object.components_.size(); ++i) WakeComponent(*object.components_[i]);
  for (size_t i = 0; i < object.transform().children().size(); ++i) {
    GameObject& child = object.transform().children()[i]->gameObject();
    if (!child.live_) Wake(child);
  }
}

void Scene::WakeComponent(Component& c) {
  // The flag goes up before the call, so Awake runs once even if it leads back here. A component
  // added during another's Awake is woken on attaching and then met again by the loop in Wake,
  // which changes nothing.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    startQueue_.push_back(Ref<Component>(c));
  }
  if (c.enabled_) Enable(c);
}

// enableNotified_ keeps OnEnable and OnDisable in strict turns, however often the callers ask.
void Scene::Enable(Component& c) {
  if (c.enableNotified_) return;
  c.enableNotified_ = true;
  c.OnEnable();
}

void Scene::Disable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  c.OnDisable();
}

void Scene::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  const bool now = object.activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  if (now) {
    if (!object.live_ && building_ > 0) return;  // wakes with its build scope
    object.live_ = true;
    // Children whose own flag is off stay asleep.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->active_) continue;
      o->live_ = true;
      for (size_t i = 0; i < o->components_.size(); ++i) WakeComponent(*o->components_[i]);
      // Read after the components have woken, so children they added are visited as well.
      for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
  } else {
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // A child whose own flag is off was inactive before, so its components have nothing to be
      // told. The top object is let through because its flag may be the one just turned off.
      if (o != &object && !o->active_) continue;
      for (const auto& c : o->components_) Disable(*c);
      for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
  }
}

void Scene::StartPending() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Component>> queue;
  // Components woken by a Start call go into the fresh list and start at the next call, not in
  // this pass.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c || c->started_ || c->gameObject().removing_) continue;
    if (!c->isActiveAndEnabled()) {
      startQueue_.push_back(ref);  // starts once it is enabled and active
      continue;
    }
    c->started_ = true;
    c->Start();
  }
}

void Scene::FixedUpdateAll() {
  // The count is fixed first, so components added during the pass wait for the next one. Access is
  // by index because adding may move the array.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
  }
}

void Scene::UpdateAll() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  }
}

void Scene::LateUpdateAll(float deltaTime) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Asks for awoken_, not started_, so this engine step also reaches components still waiting
    // for Start.
    if (c->awoken_ && c->isActiveAndEnabled()) c->EngineLateUpdate(deltaTime);
  }
}

void Scene::MarkRemoving(GameObject& object, std::vector<GameObject*>& out) {
  // Makes each object appear once, even if it was destroyed twice or listed along with its parent.
  if (object.removing_) return;
  object.removing_ = true;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) MarkRemoving(child->gameObject(), out);
}

void Scene::FlushRemovals() {
  const double now = Time::time();
  for (auto& timed : timedRemovals_) {
    if (timed.due <= now) {
      if (GameObject* o = timed.object.get()) removals_.push_back(o);
      // Clearing the Ref lets the sweep below drop entries that are due together with those whose
      // target has already gone.
      timed.object.reset();
    }
  }
  std::erase_if(timedRemovals_, [](const TimedRemoval& t) { return !t.object; });

  // OnDestroy may ask for more removals; keep going until the list stays empty.
  while (!removals_.empty()) {
    std::vector<GameObject*> roots;
    roots.swap(removals_);
    std::vector<GameObject*> doomed;
    // The whole batch is marked before the first OnDestroy runs, so a Destroy call on one of its
    // members is ignored and leaves no pointer to a freed object in removals_.
    for (GameObject* root : roots) MarkRemoving(*root, doomed);
    for (GameObject* o : doomed) {
      for (const auto& c : o->components_) {
        Disable(*c);
        // A component that never woke gets no OnDestroy. The whole batch is still in memory here,
        // so one component can reach another.
        if (c->awoken_) c->OnDestroy();
        scheduler_.StopAllOwnedBy(c.get());
      }
    }
    for (GameObject* o : doomed) {
      // Just the top of a removed subtree is detached, since its surviving parent would otherwise
      // keep a pointer to it. Links inside the subtree go with it.
      if (o->transform().parent() && !o->transform().parent()->gameObject().removing_) {
        o->transform().Detach();
      }
    }
    // Must come before the objects are freed, because the test reads each component's object.
    std::erase_if(components_, [](const Component* c) { return c->gameObject().removing_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removing_; });
  }
}
