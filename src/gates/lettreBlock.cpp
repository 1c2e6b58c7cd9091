/*
 * Fits the letter's trigger and glyph to the cell size of the row found above its parent, and
 * takes its letter from the object's name.
 */
#include "gates/lettreBlock.h"

#include "gates/Blocks.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"

void lettreBlock::Start() {
  const Transform* parent = transform().parent();
  if (const Blocks* row = parent ? parent->gameObject().GetComponentInParent<Blocks>() : nullptr) {
    const auto side = static_cast<float>(row->cellSize);
    if (auto* trigger = GetComponent<BoxCollider2D>()) trigger->size = {side, side};
    if (label) label->fontSize = side * kLetterHeightOfCell;
  }
  // An object with an empty name keeps 0.
  if (!gameObject().name.empty()) myWord = gameObject().name[0];
}
