/*
 * Works out whether an object is active through all its ancestors, caching the answer against one
 * shared version number, and passes active changes and new components on to the scene.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

// Components go before the transform links: their destructors may still look at the object.
GameObject::~GameObject() { components_.clear(); }

bool GameObject::activeInHierarchy() const {
  if (activeVersion_ == hierarchyVersion_) return activeCached_;
  const Transform* parent = transform_.parent();
  activeCached_ = active_ && (!parent || parent->gameObject().activeInHierarchy());
  activeVersion_ = hierarchyVersion_;
  return activeCached_;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Read before the flag flips: the scene is told the old effective state, which HierarchyChanged
  // is about to make stale.
  const bool was = activeInHierarchy();
  active_ = active;
  HierarchyChanged();
  scene_->OnActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}
