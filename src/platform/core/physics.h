#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/geometry.h"

enum class BodyType { Dynamic, Kinematic, Static };

// Moves its object by its velocity every physics step. A dynamic body is what makes contacts
// happen: two bodies that are not dynamic never touch.
class Rigidbody2D : public Component {
 public:
  Vector2 velocity;
  BodyType bodyType = BodyType::Kinematic;

  void Awake() override;
  ~Rigidbody2D() override;

 private:
  bool registered_ = false;
};

// Every collider is a trigger: it reports overlaps and pushes nothing.
class Collider2D : public Component {
 public:
  Vector2 offset;

  void Awake() override;
  ~Collider2D() override;

  Rigidbody2D* attachedRigidbody() const;
  // Whether the two triggers overlap as of the last physics step.
  bool IsTouching(const Collider2D& other) const;
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

 private:
  bool registered_ = false;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};  // in the object's own units; the world size follows its scale
  bool OverlapPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vector2 worldPoint) const override;
};

// The physics world of one scene, on Box2D. Each step moves the bodies, updates the overlaps and
// then sends the trigger events: one call per touching pair and side.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float dt);
  std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint) const;
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);

  size_t colliderCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
