#include "gates/QuestionDock.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "gates/lettreBlock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace {

// The bold face's glyphs are at most this wide, for their size.
constexpr float kGlyphWidth = 0.62f;

// The world height of the lowest edge among the row's blocks still shown.
std::optional<float> LowestEdge(const Blocks& row) {
  std::optional<float> lowest;
  const auto take = [&](const GameObject& block) {
    const auto* rect = block.GetComponent<RectTransform>();
    if (!rect || !block.activeInHierarchy()) return;
    const float bottom = rect->worldRect().y;
    lowest = lowest ? std::min(*lowest, bottom) : bottom;
  };
  for (const Ref<Box>& box : row.blocks)
    if (box) take(box->gameObject());
  for (const Ref<lettreBlock>& letter : row.lettreBlocksList)
    if (letter) take(letter->gameObject());
  return lowest;
}

}  // namespace

void QuestionDock::Update() {
  if (!label) return;
  std::erase_if(met_, [](const Ref<Blocks>& row) { return !row; });
  const GameObject* ship = FindWithTag("Player");
  const float shipY = ship ? ship->transform().position().y : -std::numeric_limits<float>::infinity();

  const EquationBlock* nearest = nullptr;
  float nearestEdge = std::numeric_limits<float>::infinity();
  for (const GameObject* root : scene().Roots()) {
    for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      Blocks* row = banner->row.get();
      if (!row || !banner->text) continue;
      if (std::find(met_.begin(), met_.end(), banner->row) != met_.end()) continue;
      const std::optional<float> edge = LowestEdge(*row);
      if (!edge) continue;
      if (*edge <= shipY) {
        met_.push_back(banner->row);
        continue;
      }
      if (*edge < nearestEdge) {
        nearestEdge = *edge;
        nearest = banner;
      }
    }
  }

  if (!nearest) {
    label->text.clear();
    return;
  }
  label->text = nearest->text->text;
  label->color = nearest->text->color;
  const auto glyphs = static_cast<float>(std::max<size_t>(label->text.size(), 1));
  label->fontSize = std::min(largestFont, widest / (kGlyphWidth * glyphs));
}
