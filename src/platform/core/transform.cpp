/*
 * Stores only the local placement and works out world values on each call by walking up the
 * parents, so moving a parent moves everything below it at once. The world setters turn the wanted
 * value into a local one against the current parent. A parent pointer and that parent's child list
 * have to change together, which SetParent and Detach see to while reporting the change to
 * GameObject.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <numbers>

#include "platform/core/game_object.h"

namespace {

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Read before Detach, since the world values depend on the old parent.
  const Vector2 worldPos = position();
  const float worldRot = rotation();
  const Vector2 worldScale = lossyScale();
  Detach();
  parent_ = parent;
  GameObject::HierarchyChanged();
  if (parent_) parent_->children_.push_back(this);
  if (!worldPositionStays) return;
  SetPosition(worldPos);
  SetRotation(worldRot);
  const Vector2 parentScale = parent_ ? parent_->lossyScale() : Vector2{1, 1};
  // A parent scale of 2 and a world scale of 3 give 1.5; on an axis where the parent's scale is 0
  // the world scale is taken as it is, avoiding a division by zero.
  localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  GameObject::HierarchyChanged();
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name == name) return child;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this object, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

Vector2 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) {
  localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

Vector2 Transform::lossyScale() const {
  return parent_ ? ::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then turns, then moves: with position (10, 0), scale 2 and rotation 90, local (3, 0)
// becomes (6, 0), then (0, 6), then (10, 6).
Vector2 Transform::TransformPoint(Vector2 local) const {
  return position() + Rotate(::Scale(lossyScale(), local), rotation());
}

// Undoes the steps of TransformPoint in reverse order; an axis scaled to 0 cannot be undone and
// yields 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  const Vector2 unrotated = Rotate(world - position(), -rotation());
  const Vector2 s = lossyScale();
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0};
}

void Transform::Translate(Vector2 delta) { SetPosition(position() + Rotate(delta, rotation())); }
