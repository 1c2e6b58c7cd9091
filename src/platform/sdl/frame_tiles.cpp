#include "platform/sdl/frame_tiles.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint64_t kEmpty = 0x84222325CBF29CE4ull;

struct TileRect {
  int c0, r0, c1, r1;  // exclusive ends
  long area() const { return static_cast<long>(c1 - c0) * (r1 - r0); }
  TileRect Union(const TileRect& o) const {
    return {std::min(c0, o.c0), std::min(r0, o.r0), std::max(c1, o.c1), std::max(r1, o.r1)};
  }
};

}  // namespace

void FrameTiles::Take(std::span<const GeometryBatch::Piece> pieces, const GameArea& area) {
  area_ = area;
  tile_ = std::max(1, (area.width + kColumns - 1) / kColumns);
  columns_ = std::max(1, (area.width + tile_ - 1) / tile_);
  rows_ = std::max(1, (area.height + tile_ - 1) / tile_);
  prints_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), kEmpty);
  for (const GeometryBatch::Piece& piece : pieces) {
    const int left = piece.bounds.x - area.x, top = piece.bounds.y - area.y;
    const int right = left + piece.bounds.w, bottom = top + piece.bounds.h;
    if (right <= 0 || bottom <= 0 || left >= area.width || top >= area.height) continue;
    const int c0 = std::max(0, left / tile_), c1 = std::min(columns_ - 1, (right - 1) / tile_);
    const int r0 = std::max(0, top / tile_), r1 = std::min(rows_ - 1, (bottom - 1) / tile_);
    for (int r = r0; r <= r1; ++r) {
      uint64_t* row = prints_.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
      for (int c = c0; c <= c1; ++c) {
        // What the piece hides in the whole tile no longer counts: only what is drawn from it on.
        if (piece.HidesAllOf(Pixels(c, r, c + 1, r + 1))) row[c] = kEmpty;
        // Order matters: the same pieces drawn in another order are another picture.
        uint64_t h = (row[c] ^ piece.signature) * 0x9E3779B97F4A7C15ull;
        row[c] = h ^ (h >> 31);
      }
    }
  }
}

SDL_Rect FrameTiles::Pixels(int c0, int r0, int c1, int r1) const {
  const int x0 = c0 * tile_, y0 = r0 * tile_;
  const int x1 = std::min(area_.width, c1 * tile_), y1 = std::min(area_.height, r1 * tile_);
  return {area_.x + x0, area_.y + y0, x1 - x0, y1 - y0};
}

std::vector<SDL_Rect> FrameTiles::ChangedSince(const FrameTiles& before, size_t maxRects) const {
  if (before.area_.x != area_.x || before.area_.y != area_.y || before.area_.width != area_.width ||
      before.area_.height != area_.height || before.prints_.size() != prints_.size())
    return {whole()};
  // Runs of changed tiles in each row; a run exactly below one of the row above extends it.
  std::vector<TileRect> rects;
  std::vector<size_t> open, stillOpen;  // rectangles that reach the row above
  for (int r = 0; r < rows_; ++r) {
    stillOpen.clear();
    for (int c = 0; c < columns_;) {
      const size_t i = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
      if (prints_[i] == before.prints_[i]) {
        ++c;
        continue;
      }
      int end = c + 1;
      while (end < columns_) {
        const size_t j = i + static_cast<size_t>(end - c);
        if (prints_[j] == before.prints_[j]) break;
        ++end;
      }
      const auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t k) { return rects[k].c0 == c && rects[k].c1 == end; });
      if (above != open.end()) {
        rects[*above].r1 = r + 1;
        stillOpen.push_back(*above);
      } else {
        rects.push_back({c, r, end, r + 1});
        stillOpen.push_back(rects.size() - 1);
      }
      c = end;
    }
    open.swap(stillOpen);
  }
  // Too many rectangles cost more in submissions than they save in pixels: neighbours in the list
  // (near each other on screen) are joined where joining adds the fewest tiles.
  while (rects.size() > std::max<size_t>(maxRects, 1)) {
    size_t best = 0;
    long bestWaste = std::numeric_limits<long>::max();
    for (size_t i = 0; i + 1 < rects.size(); ++i) {
      const long waste = rects[i].Union(rects[i + 1]).area() - rects[i].area() - rects[i + 1].area();
      if (waste < bestWaste) {
        bestWaste = waste;
        best = i;
      }
    }
    rects[best] = rects[best].Union(rects[best + 1]);
    rects.erase(rects.begin() + static_cast<long>(best) + 1);
  }
  std::vector<SDL_Rect> out;
  out.reserve(rects.size());
  for (const TileRect& t : rects) out.push_back(Pixels(t.c0, t.r0, t.c1, t.r1));
  return out;
}
