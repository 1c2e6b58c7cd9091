#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/ref.h"
#include "platform/routine.h"

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Template;

// Behaviour attached to a scene object. Override the hooks that the component needs.
class Component : public Object {
 public:
  ~Component() override = default;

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
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
};
