#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Template;

// A key for each component class: the address of a variable of its own.
using ComponentType = const void*;
template <class T>
ComponentType ComponentTypeOf() {
  static const char key = 0;
  return &key;
}

// Behaviour attached to a scene object. Override the hooks that the component needs.
class Component : public Object {
 public:
  ~Component() override = default;

  // Whether this is a T (or derives from one). Components are looked up by type all through every
  // frame; the answer for each pair of classes is worked out once rather than by walking the class
  // hierarchy every time.
  template <class T>
  bool Is() const;
  template <class T>
  T* As() {
    return Is<T>() ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return Is<T>() ? static_cast<const T*>(this) : nullptr;
  }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  // The first touch began over a collider of this object.
  virtual void OnMouseDown() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Engine components that name other objects by path (animators) look them up here, once the
  // build that made them is over, whether or not they are active; a name that leads nowhere throws.
  virtual void EngineBind() {}
  // Engine components (animators, layouts, trails) advance here, after the routines of the frame.
  virtual void EngineLateUpdate(float /*deltaTime*/) {}

  template <class T>
  T* GetComponent() const;

  // Timed routines belong to this component and end with its object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Calls fn after delay, then every rate seconds of game time, until cancelled or the object goes.
  RoutineHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);

  GameObject& Instantiate(const Template& tmpl, Vector2 position, float rotation, Transform* parent);
  GameObject& Instantiate(const Template& tmpl, Transform* parent);
  void Destroy(GameObject& object, float delay = 0);

  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend struct KnownKinship;
  GameObject* owner_ = nullptr;
  ComponentType type_ = nullptr;  // the class it was made as; none when made another way
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
};

// For each class T, which of the component classes met so far are a T.
template <class T>
struct KnownKinship {
  static inline std::vector<std::pair<ComponentType, bool>> answers;

  static bool Of(const Component& c) {
    for (const auto& [type, isT] : answers) {
      if (type == c.type_) return isT;
    }
    const bool isT = dynamic_cast<const T*>(&c) != nullptr;
    if (c.type_) answers.emplace_back(c.type_, isT);
    return isT;
  }
};

template <class T>
bool Component::Is() const {
  if (type_ == ComponentTypeOf<T>()) return true;
  return KnownKinship<T>::Of(*this);
}
