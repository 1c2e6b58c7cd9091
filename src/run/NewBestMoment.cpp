/*
 * Runs a single clock from the frame the best is passed; since_ never returns to a negative value,
 * so the moment cannot start again.
 */
#include "run/NewBestMoment.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "run/Manager.h"

namespace {

constexpr float kPopFor = 0.25f;
constexpr float kFadeFor = 0.5f;

}  // namespace

void NewBestMoment::Update() {
  if (!manager || !label) return;
  if (since_ < 0) {
    if (manager->isLost || !Manager::IsNewBest(manager->bestScore, manager->scoreToShow)) return;
    since_ = 0;
  } else {
    since_ += Time::deltaTime();
  }
  // Negative during the first 0.4 seconds, which keeps the words hidden.
  const float t = since_ - kAfter;
  GameObject& words = label->gameObject();
  const bool on = t >= 0 && t < kShowFor && !manager->isLost;
  words.SetActive(on);
  if (!on) return;
  // Pops a little larger than itself, settles, and fades at the end.
  const float pop = t < kPopFor ? 0.6f + 0.5f * std::sin(3.14159f * 0.85f * t / kPopFor) : 1.0f;
  words.transform().SetLocalScale({pop, pop});
  label->color.a = std::clamp((kShowFor - t) / kFadeFor, 0.0f, 1.0f);
}
