#include "run/NewBestMoment.h"

#include <algorithm>
#include <cmath>

#include "gates/EquationBlock.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "run/Manager.h"

namespace {

constexpr float kPopFor = 0.25f;
constexpr float kFadeFor = 0.5f;

bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Shown(const GameObject& o) { return o.activeInHierarchy(); }

}  // namespace

void NewBestMoment::Update() {
  if (!manager || !label) return;
  if (since_ < 0) {
    if (manager->isLost || !Manager::IsNewBest(manager->bestScore, manager->scoreToShow)) return;
    since_ = 0;
  } else {
    since_ += Time::deltaTime();
  }
  const float t = since_ - kAfter;
  GameObject& words = label->gameObject();
  const auto* rect = label->GetComponent<RectTransform>();
  const bool on = t >= 0 && t < kShowFor && !manager->isLost && rect && !SomethingUnder(rect->worldRect());
  words.SetActive(on);
  if (!on) return;
  // Pops a little larger than itself, settles, and fades at the end.
  const float pop = t < kPopFor ? 0.6f + 0.5f * std::sin(3.14159f * 0.85f * t / kPopFor) : 1.0f;
  words.transform().SetLocalScale({pop, pop});
  label->color.a = std::clamp((kShowFor - t) / kFadeFor, 0.0f, 1.0f);
}

bool NewBestMoment::SomethingUnder(const Rect& words) const {
  const Scene& s = scene();
  for (const GameObject* root : s.Roots()) {
    for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      const auto* r = banner->GetComponent<RectTransform>();
      if (!r && banner->text) r = banner->text->GetComponent<RectTransform>();
      if (r && Meet(words, r->worldRect())) return true;
    }
  }
  for (const char* tag : {"blockNumber", "lettre"}) {
    for (const GameObject* o : s.FindGameObjectsWithTag(tag)) {
      const auto* r = o->GetComponent<RectTransform>();
      if (r && Shown(*o) && Meet(words, r->worldRect())) return true;
    }
  }
  for (const GameObject* ship : s.FindGameObjectsWithTag("Player")) {
    for (const SpriteRenderer* part : ship->GetComponentsInChildren<SpriteRenderer>()) {
      const Vector2 size{part->size.x * std::abs(part->transform().lossyScale().x),
                         part->size.y * std::abs(part->transform().lossyScale().y)};
      const Vector2 at = part->transform().position();
      if (Meet(words, {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y})) return true;
    }
  }
  return false;
}
