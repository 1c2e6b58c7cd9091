/*
 * Works out the middle points of items from sizes, gaps and alignments, without moving any object
 * itself. Only the vertical stack changes as it is used: each placement lowers its cursor, so
 * items must be placed from top to bottom. The other helpers give the same answer whenever they
 * are asked.
 */
#include "setup/Layout.h"

#include <algorithm>

namespace layout {

namespace {

// Where the middle of an item `size` long lies when aligned with a band `band` long around 0; on an
// axis whose start is its low end (x) or its high end (y).
float Aligned(Align align, float size, float band, bool startIsLow) {
  // Negative when the item outgrows its band, and the edges still meet: size 100 in a band of 0
  // gives -50, so Start on x returns 50 and the left edge lies at 0.
  const float slack = (band - size) / 2;
  switch (align) {
    case Align::Middle:
      return 0;
    case Align::Start:
      return startIsLow ? -slack : slack;
    case Align::End:
      return startIsLow ? slack : -slack;
  }
  return 0;
}

}  // namespace

Vector2 VStack::Place(Vector2 size) {
  const Vector2 at{Aligned(align_, size.x, width_, true), next_ - size.y / 2};
  // The cursor is the next item's top edge: from 720 with a gap of 24, a height of 230 returns 605
  // and leaves 466.
  next_ -= size.y + gap_;
  return at;
}

std::vector<Vector2> HStack(std::span<const Vector2> sizes, float gap, Align align, float height) {
  // An empty list is caught first, since size() - 1 would wrap round to a huge unsigned number.
  float span = sizes.empty() ? 0 : gap * static_cast<float>(sizes.size() - 1);
  for (const Vector2& s : sizes) span += s.x;
  std::vector<Vector2> at;
  float left = -span / 2;
  for (const Vector2& s : sizes) {
    at.push_back({left + s.x / 2, Aligned(align, s.y, height, false)});
    left += s.x + gap;
  }
  return at;
}

float RowX(int index, int count, float width, float gap) {
  // Five items 180 wide and 30 apart span 1020, so their middles run from -420 to 420 in steps of
  // 210.
  const float span = static_cast<float>(count) * width + static_cast<float>(count - 1) * gap;
  return -span / 2 + width / 2 + static_cast<float>(index) * (width + gap);
}

Vector2 Beside(const Box& sibling, Side side, Vector2 size, float gap, Align align) {
  const Vector2 half{(sibling.size.x + size.x) / 2, (sibling.size.y + size.y) / 2};
  switch (side) {
    case Side::Above:
    case Side::Below: {
      const float x = sibling.at.x + Aligned(align, size.x, sibling.size.x, true);
      const float y = side == Side::Above ? sibling.at.y + half.y + gap : sibling.at.y - half.y - gap;
      return {x, y};
    }
    case Side::Left:
    case Side::Right: {
      const float y = sibling.at.y + Aligned(align, size.y, sibling.size.y, false);
      const float x = side == Side::Right ? sibling.at.x + half.x + gap : sibling.at.x - half.x - gap;
      return {x, y};
    }
  }
  return sibling.at;
}

Vector2 Beside(const RectTransform& sibling, Side side, Vector2 size, float gap, Align align) {
  return Beside(Box{sibling.anchoredPosition(), sibling.sizeDelta}, side, size, gap, align);
}

int Grid::Columns() const { return std::clamp(count, 0, maxColumns); }

int Grid::Rows() const { return count <= 0 ? 0 : (count + maxColumns - 1) / maxColumns; }

Vector2 Grid::At(int index) const {
  // The index must lie below a positive count: an empty grid has 0 columns to divide by.
  const int columns = Columns();
  const int row = index / columns, column = index % columns;
  const int inRow = centreShortRows ? std::min(columns, count - row * columns) : columns;
  return {RowX(column, inRow, cell.x, gap.x), top - cell.y / 2 - static_cast<float>(row) * (cell.y + gap.y)};
}

}  // namespace layout
