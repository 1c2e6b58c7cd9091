/*
 * Ages and extends trails, and converts points between the screen and the world for a camera. Both
 * conversions share the view size, which follows the screen's proportions, and ignore the camera's
 * rotation.
 */
#include "platform/core/draw.h"

#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"

void TrailRenderer::EngineLateUpdate(float deltaTime) {
  const double now = Time::time();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (drift.x != 0 || drift.y != 0) {
    // Older points drift before a new one is added, so the newest sits exactly at the object.
    for (Point& p : points_) p.position += drift * deltaTime;
  }
  // With emitting off, the points already left still drift and expire.
  if (!emitting) return;
  const Vector2 p = transform().position();
  // Skips points almost on top of the last one, so a resting object without drift does not pile
  // them up.
  if (points_.empty() || Distance(points_.back().position, p) > 0.01f) points_.push_back({p, now});
}

Camera* Camera::main() {
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene) return nullptr;
  GameObject* o = scene->FindWithTag("MainCamera");
  return o ? o->GetComponent<Camera>() : nullptr;
}

float Camera::viewHeight() const { return orthographicSize * 2; }

float Camera::viewWidth() const {
  return Screen::height() > 0
             ? viewHeight() * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
             : viewHeight() * 9.0f / 16.0f;
}

// Both screen sizes are divisors and must not be zero. With a view 10 high, a point three quarters
// up the screen lies (0.75 - 0.5) * 10 = 2.5 above the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 c = transform().position();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {c.x + (screen.x / w - 0.5f) * viewWidth(), c.y + (screen.y / h - 0.5f) * viewHeight(), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 c = transform().position();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {((world.x - c.x) / viewWidth() + 0.5f) * w, ((world.y - c.y) / viewHeight() + 0.5f) * h, world.z};
}
