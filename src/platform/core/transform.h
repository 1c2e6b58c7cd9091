#pragma once

#include <string_view>
#include <vector>

#include "platform/core/geometry.h"

class GameObject;

// Placement of a scene object: local position, rotation (degrees about z) and scale under a parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Keeps the world placement unless told otherwise; a null parent makes this a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // A direct child by name, or null.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();

  Vector2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector2 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector2 localScale() const { return localScale_; }
  void SetLocalScale(Vector2 s) { localScale_ = s; }

  Vector2 position() const;
  void SetPosition(Vector2 world);
  float rotation() const;
  void SetRotation(float degrees);
  Vector2 lossyScale() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  // Moves along the object's own axes by a world-sized distance.
  void Translate(Vector2 delta);

 private:
  friend class Scene;
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector2 localPosition_;
  float localRotation_ = 0;
  Vector2 localScale_{1, 1};
};
