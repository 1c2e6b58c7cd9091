/*
 * Moves the camera to random offsets for a set time after a delay. Each running shake holds a
 * guard that counts it in and out, so overlapping shakes share one saved position.
 */
#include "hazards/CameraShake.h"

#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"

class CameraShake::Jitter {
 public:
  explicit Jitter(CameraShake& camera) : camera_(camera) {
    if (camera.jitters_++ == 0) camera.rest_ = camera.transform().localPosition();
  }
  // Runs also when a routine is stopped and its frame destroyed, so a shake that is cut short
  // still gives its count back.
  ~Jitter() {
    CameraShake* camera = camera_.get();
    if (camera && --camera->jitters_ == 0) camera->transform().SetLocalPosition(camera->rest_);
  }
  Jitter(const Jitter&) = delete;
  Jitter& operator=(const Jitter&) = delete;

 private:
  Ref<CameraShake> camera_;
};

Routine CameraShake::Shake(float duration, float magnitude, float durationToWait) {
  co_await Wait(durationToWait);
  // Made after the delay: a shake stopped while waiting has not touched the count.
  const Jitter jitter(*this);
  float elapsed = 0;
  while (elapsed < duration) {
    // Each axis is at 0 or one magnitude below it: the camera's rest is the origin.
    const auto x = static_cast<float>(Random::Range(-1, 1)) * magnitude;
    const auto y = static_cast<float>(Random::Range(-1, 1)) * magnitude;
    transform().SetLocalPosition({x, y});
    elapsed += Time::deltaTime();
    co_await NextFrame();
  }
}
