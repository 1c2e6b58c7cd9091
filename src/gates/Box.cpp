/*
 * Fits a box to its row once at start, using the cell size GenerateBlocks set before creating it:
 * a side of 150 gives a font size of 63.
 */
#include "gates/Box.h"

#include "gates/Blocks.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"

void Box::Start() {
  if (img) myColor = img->color;
  const Transform* parent = transform().parent();
  const Blocks* row = parent ? parent->gameObject().GetComponentInParent<Blocks>() : nullptr;
  if (!row) return;
  const auto side = static_cast<float>(row->cellSize);
  if (auto* trigger = GetComponent<BoxCollider2D>()) trigger->size = {side, side};
  if (label) label->fontSize = side * kNumberHeightOfCell;
}
