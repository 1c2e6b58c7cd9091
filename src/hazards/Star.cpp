#include "hazards/Star.h"

#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "run/Manager.h"

namespace {

constexpr float kSmallestShare = 5;     // a star shrinks to a fifth of its size
constexpr float kDriftWhenStopped = 3;  // after the ship is lost the sky keeps moving

}  // namespace

void Star::Start() {
  if (starShapes.empty()) return;
  GetComponent<SpriteRenderer>()->sprite =
      starShapes[static_cast<size_t>(Random::Range(0, static_cast<int>(starShapes.size())))];
  reiszeSpeed = Random::Range(0.01f, 0.05f);
  localScaleXY = transform().localScale().x;
}

void Star::Update() {
  // The pulse steps by the physics step rather than the frame time, so it goes on through a pause.
  const float target = isShrinking ? localScaleXY / kSmallestShare : localScaleXY;
  const Vector2 scale =
      MoveTowards(transform().localScale(), {target, target}, reiszeSpeed * Time::fixedDeltaTime());
  transform().SetLocalScale(scale);
  if (scale.x >= localScaleXY) {
    isShrinking = true;
  } else if (scale.x <= localScaleXY / kSmallestShare) {
    isShrinking = false;
  }

  if (!Manager::isGameStarted) return;
  const float v = Manager::speed == 0 ? kDriftWhenStopped : Manager::speed;
  transform().Translate({0, -v * Time::deltaTime()});
}
