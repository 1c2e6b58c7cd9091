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

// The bold face's glyphs are at most this wide for their size; digits and capitals stand this
// tall. A line's rectangle is kept to its ink, so that a shaken camera moves ink, not margins, out
// of the band.
constexpr float kGlyphWidth = 0.62f;
constexpr float kInkHeight = 0.8f;
constexpr float kLineHeight = 1.2f;  // a line of text needs this much height for its size
// Of the dock's height, the share the nearest question keeps when the next one shows below it.
constexpr float kNearestShare = 0.58f;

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

// Shows the banner's question on `line`, in the strip of the dock `height` tall whose middle is
// `middle` above the dock's, as large as the strip's size allows; nothing without a banner.
void Show(Label& line, const EquationBlock* banner, Vector2 dock, float height, float middle, float largest) {
  auto* rect = line.GetComponent<RectTransform>();
  if (!banner || !rect) {
    line.text.clear();
    return;
  }
  line.text = banner->text->text;
  line.color = banner->text->color;
  const auto glyphs = static_cast<float>(std::max<size_t>(line.text.size(), 1));
  line.fontSize = std::min({largest, height / kLineHeight, dock.x / (kGlyphWidth * glyphs)});
  rect->sizeDelta = {dock.x, line.fontSize * kInkHeight};
  rect->SetAnchoredPosition({0, middle});
}

}  // namespace

void QuestionDock::Update() {
  const auto* own = GetComponent<RectTransform>();
  if (!nearest || !next || !own) return;
  std::erase_if(met_, [](const Ref<Blocks>& row) { return !row; });
  const GameObject* ship = FindWithTag("Player");
  const float shipY = ship ? ship->transform().position().y : -std::numeric_limits<float>::infinity();

  std::vector<std::pair<float, const EquationBlock*>> coming;
  for (const GameObject* root : scene().Roots()) {
    for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      const Blocks* row = banner->row.get();
      if (!row || !banner->text) continue;
      if (std::find(met_.begin(), met_.end(), banner->row) != met_.end()) continue;
      const std::optional<float> edge = LowestEdge(*row);
      if (!edge) continue;
      if (*edge <= shipY) {
        met_.push_back(banner->row);
      } else {
        coming.emplace_back(*edge, banner);
      }
    }
  }
  std::sort(coming.begin(), coming.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const Vector2 dock = own->sizeDelta;
  const EquationBlock* first = coming.empty() ? nullptr : coming[0].second;
  const EquationBlock* second = coming.size() < 2 ? nullptr : coming[1].second;
  if (!second) {
    Show(*nearest, first, dock, dock.y, 0, largestFont);
    Show(*next, nullptr, dock, 0, 0, largestFont);
    return;
  }
  const float top = dock.y * kNearestShare, bottom = dock.y - top;
  Show(*nearest, first, dock, top, (dock.y - top) / 2, largestFont);
  Show(*next, second, dock, bottom, -(dock.y - bottom) / 2, largestFont);
}
