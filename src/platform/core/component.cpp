/*
 * Gives components short ways to reach their object's scene, and keeps the enable hooks in pairs.
 * Most calls go through the owner to the scene or its scheduler, so the component must be attached
 * to an object first.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or under an inactive object, only the flag changes and no hook runs.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    if (!enableNotified_) {
      // Set before the hook runs, so that a hook which disables the component again still gets its
      // OnDisable.
      enableNotified_ = true;
      OnEnable();
    }
  } else if (enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return scene().scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { scene().scheduler().Stop(handle); }

void Component::StopAllRoutines() { scene().scheduler().StopAllOwnedBy(this); }

namespace {

// The parameters are taken by value because the coroutine outlives the call that made it. The loop
// has no exit of its own: with delay 2 and rate 3, fn is due at about 2, 5 and 8 seconds.
Routine Repeat(std::function<void()> fn, float delay, float rate) {
  co_await Wait(delay);
  while (true) {
    fn();
    co_await Wait(rate);
  }
}

}  // namespace

RoutineHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  return StartRoutine(Repeat(std::move(fn), delay, rate));
}

GameObject& Component::Instantiate(const Template& tmpl, Vector2 position, float rotation,
                                   Transform* parent) {
  return scene().Instantiate(tmpl, position, rotation, parent);
}

GameObject& Component::Instantiate(const Template& tmpl, Transform* parent) {
  return scene().Instantiate(tmpl, parent ? parent->position() : Vector2{}, 0, parent);
}

void Component::Destroy(GameObject& object, float delay) { scene().Destroy(object, delay); }

GameObject* Component::FindWithTag(std::string_view tag) const { return scene().FindWithTag(tag); }

GameObject* Component::Find(std::string_view name) const { return scene().Find(name); }
