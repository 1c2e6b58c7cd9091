#include "setup/ScorePopup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "setup/Look.h"

namespace {

constexpr float kReadFor = 0.7f;    // seconds of "ScoreInc" before it has faded to half
constexpr float kTextHeight = 300;  // interface units the two lines of the pop-up take
constexpr float kAboveShip = 330;   // where it goes when that is free
constexpr float kStep = 40;         // the other heights tried, nearest first
constexpr float kUnitsPerWorld = look::kReferenceHeight / (2 * look::kCameraHalfHeight);

struct Span {
  float low, high;  // interface units from the screen's middle
};

// Where the texts of the gates under an anchor are now, and where they fall to while the pop-up is
// read.
void AddFallingSpans(const GameObject* anchor, std::vector<Span>& out) {
  if (!anchor) return;
  const float fall = Manager::speed * kReadFor * kUnitsPerWorld;
  for (const Label* label : anchor->GetComponentsInChildren<Label>()) {
    if (label->text.empty() || label->color.a <= 0) continue;
    const float y = label->transform().position().y * kUnitsPerWorld;
    const float half = label->fontSize * std::abs(label->transform().lossyScale().y) * kUnitsPerWorld * 0.6f;
    out.push_back({y - half - fall, y + half});
  }
}

}  // namespace

void PlaceScorePopup(Manager& manager, float hudBarHeight) {
  if (!manager.motivationalScoreText) return;
  auto* rect = manager.motivationalScoreText->GetComponent<RectTransform>();
  if (!rect) return;
  std::vector<Span> busy;
  AddFallingSpans(manager.blocksPos.get(), busy);
  AddFallingSpans(manager.equationBlockPos.get(), busy);
  const float highest = look::kReferenceHeight / 2 - hudBarHeight - kTextHeight / 2;
  const float lowest = -look::kReferenceHeight / 2 + kTextHeight / 2;
  const auto free = [&](float y) {
    return std::none_of(busy.begin(), busy.end(), [&](const Span& s) {
      return y + kTextHeight / 2 > s.low && y - kTextHeight / 2 < s.high;
    });
  };
  float preferred = 380;
  if (const GameObject* ship = manager.scene().FindWithTag("Player"))
    preferred = ship->transform().position().y * kUnitsPerWorld + kAboveShip;
  preferred = std::clamp(preferred, lowest, highest);
  // Every step between the two ends, and the ends themselves, nearest the preferred height first.
  std::vector<float> heights{lowest, highest};
  for (float y = lowest; y < highest; y += kStep) heights.push_back(y);
  std::stable_sort(heights.begin(), heights.end(),
                   [&](float a, float b) { return std::abs(a - preferred) < std::abs(b - preferred); });
  const auto it = std::find_if(heights.begin(), heights.end(), free);
  const float chosen = it != heights.end() ? *it : preferred;
  rect->SetAnchoredPosition({0, chosen});
}
