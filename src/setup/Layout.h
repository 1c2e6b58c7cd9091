#pragma once

#include <span>
#include <vector>

#include "platform/core/ui.h"

// Placing interface items by their sizes rather than by hand, so that moving or resizing one moves
// what depends on it. Positions are those of an item anchored at its parent's middle: x right, y up.
namespace layout {

// The middle of the parent: the anchor of every item placed here.
inline constexpr Vector2 kMiddle{0.5f, 0.5f};

// Where an item sits across a stack, or along the side of a sibling: against the start (the left, or
// the top), in the middle, or against the end (the right, or the bottom).
enum class Align { Start, Middle, End };

// An item's middle and size.
struct Box {
  Vector2 at;
  Vector2 size;
};

// Items one under another from `top`, `gap` apart; across, each is aligned within a band `width`
// wide around x = 0.
class VStack {
 public:
  explicit VStack(float top, float gap = 0, Align align = Align::Middle, float width = 0)
      : next_(top), gap_(gap), align_(align), width_(width) {}
  // The middle of the next item of this size.
  Vector2 Place(Vector2 size);
  // The height of the next item, when only its y matters.
  float Place(float height) { return Place(Vector2{width_, height}).y; }
  // Leaves room without a gap after it.
  void Skip(float height) { next_ -= height; }

 private:
  float next_, gap_;
  Align align_;
  float width_;
};

// Items side by side, `gap` apart, the row centred on x = 0; up and down, each is aligned within a
// band `height` tall around y = 0.
std::vector<Vector2> HStack(std::span<const Vector2> sizes, float gap, Align align = Align::Middle,
                            float height = 0);
// The x of item `index` of `count` items of one width side by side, the row centred on x = 0.
float RowX(int index, int count, float width, float gap);

// Which side of a sibling an item goes on.
enum class Side { Above, Below, Left, Right };
// The middle of an item of `size` on `side` of `sibling`, `gap` from its edge; along that side it
// lines up with the sibling by `align`.
Vector2 Beside(const Box& sibling, Side side, Vector2 size, float gap, Align align = Align::Middle);
// The same, next to an item already made under the same parent and anchored at its middle.
Vector2 Beside(const RectTransform& sibling, Side side, Vector2 size, float gap, Align align = Align::Middle);

// Cells of one size, row by row from `top`, at most `maxColumns` a row, so that a list that grows
// wraps onto more rows. A row with fewer items stands in the middle, or under the first columns.
struct Grid {
  int count;
  int maxColumns;
  Vector2 cell;
  Vector2 gap;
  float top;
  bool centreShortRows = true;

  int Columns() const;
  int Rows() const;
  Vector2 At(int index) const;
};

}  // namespace layout
