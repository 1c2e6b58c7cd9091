#include "hazards/SquareObstacle.h"

#include <algorithm>

#include "hazards/ObstacleRespawner.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "run/Manager.h"

namespace {

GameObject* PartObject(const Ref<Rigidbody2D>& part) { return part ? &part->gameObject() : nullptr; }

}  // namespace

void SquareObstacle::Start() {
  ShowParts(ObstacleRespawner::partsCountToEnable);
  for (const Ref<Rigidbody2D>& part : squaresRig) {
    if (!part) continue;
    Transform& t = part->transform();
    t.SetLocalPosition({Random::Range(-limitX, limitX), t.localPosition().y});
    const int side = Random::Range(0, 2) == 1 ? -1 : 1;
    part->velocity = {static_cast<float>(side * squareMoveSpeed), 0};
  }
}

void SquareObstacle::ShowParts(int count) {
  const int n = static_cast<int>(squaresRig.size());
  if (count == n - 1) {
    for (const Ref<Rigidbody2D>& part : squaresRig) {
      if (GameObject* o = PartObject(part)) o->SetActive(true);
    }
    return;
  }
  auto anyHidden = [&] {
    return std::any_of(squaresRig.begin(), squaresRig.end(), [](const Ref<Rigidbody2D>& part) {
      const GameObject* o = PartObject(part);
      return o && !o->activeSelf();
    });
  };
  // A template with fewer hidden parts than asked for shows what it has.
  for (int shown = 0; shown < count && anyHidden();) {
    GameObject* o = PartObject(squaresRig[static_cast<size_t>(Random::Range(0, n))]);
    if (o && !o->activeSelf()) {
      o->SetActive(true);
      ++shown;
    }
  }
}

void SquareObstacle::FixedUpdate() {
  if (Manager::isGameStarted)
    transform().SetPosition(transform().position() + Vector2{0, -Manager::speed * Time::fixedDeltaTime()});
  if (!changeDirIsCalled) ChangeDirections();
}

void SquareObstacle::ChangeDirections() {
  changeDirIsCalled = true;
  // The side a part is on says where it goes: with two physics steps in a frame a part can stand
  // past the bound still after turning, and turning it again would send it further out.
  for (const Ref<Rigidbody2D>& part : squaresRig) {
    if (!part) continue;
    const float x = part->transform().localPosition().x;
    if (x >= limitX) part->velocity.x = -static_cast<float>(squareMoveSpeed);
    if (x <= -limitX) part->velocity.x = static_cast<float>(squareMoveSpeed);
  }
  StartRoutine(EndDirectionCheck());
}

Routine SquareObstacle::EndDirectionCheck() {
  co_await EndOfFrame();
  changeDirIsCalled = false;
}
