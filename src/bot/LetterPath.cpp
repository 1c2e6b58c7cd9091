/*
 * Turns the letter blocks drawn under a banner into the run of cells that spells the banner's
 * word. Read picks out the blocks, sorts their centres into columns and rows with Lines, places
 * each block by IndexOf, then searches depth first from the bottom row. Nothing is kept between
 * calls, and an empty result means no grid or no spelling.
 */
#include "bot/LetterPath.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

Vector2 Middle(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Sorted centres along one axis, a block apart; a centre within half a block of another is the same.
std::vector<float> Lines(std::vector<float> centres, float block) {
  std::sort(centres.begin(), centres.end());
  std::vector<float> lines;
  for (float c : centres) {
    if (lines.empty() || c - lines.back() > block / 2) lines.push_back(c);
  }
  return lines;
}

int IndexOf(const std::vector<float>& lines, float c, float block) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (std::abs(lines[i] - c) <= block / 2) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

bool IsWord(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::optional<LetterPath> LetterPath::Read(const std::vector<ScreenView::Gate>& letters,
                                           const ScreenView::Gate& banner) {
  const std::string& word = banner.text;
  if (!IsWord(word)) return std::nullopt;
  // The grid is the blocks right under the banner: the nearest ones below it, and all of their size.
  const float bannerBottom = banner.rect.y + banner.rect.height;
  const ScreenView::Gate* nearest = nullptr;
  for (const auto& l : letters) {
    if (l.rect.y >= bannerBottom && (!nearest || l.rect.y < nearest->rect.y)) nearest = &l;
  }
  if (!nearest) return std::nullopt;
  const float block = nearest->rect.height;
  std::vector<const ScreenView::Gate*> mine;
  std::vector<float> xs, ys;
  for (const auto& l : letters) {
    // Blocks more than 5% off the nearest one's height are left out, so they add no false columns
    // or rows.
    if (std::abs(l.rect.height - block) > block * 0.05f || l.rect.y < bannerBottom) continue;
    mine.push_back(&l);
    xs.push_back(Middle(l.rect).x);
    ys.push_back(Middle(l.rect).y);
  }
  const std::vector<float> columns = Lines(xs, block), rows = Lines(ys, block);
  const int n = static_cast<int>(columns.size());
  // The grid is taken as square, its side being the number of columns; with fewer rows in view
  // there is no answer yet.
  if (n == 0 || static_cast<int>(rows.size()) < n) return std::nullopt;
  // Only the first n rows under the banner are its grid; a grid further down belongs to another.
  std::vector<std::string> at(static_cast<size_t>(n * n));
  std::vector<Rect> rects(static_cast<size_t>(n * n));
  for (const ScreenView::Gate* l : mine) {
    const int col = IndexOf(columns, Middle(l->rect).x, block), row = IndexOf(rows, Middle(l->rect).y, block);
    if (col < 0 || row < 0 || row >= n) continue;
    // A cell without a block keeps its empty text, which matches no letter and so stops the walk.
    at[static_cast<size_t>(row * n + col)] = l->text;
    rects[static_cast<size_t>(row * n + col)] = l->rect;
  }
  std::vector<int> path;
  std::function<bool(int)> walk = [&](int cell) {
    if (at[static_cast<size_t>(cell)] != std::string(1, word[path.size()])) return false;
    if (std::find(path.begin(), path.end(), cell) != path.end()) return false;
    path.push_back(cell);
    if (path.size() == word.size()) return true;
    const int row = cell / n, col = cell % n;
    // Steps go up, left or right, never down, as the ship meets the bottom row first.
    if ((row > 0 && walk(cell - n)) || (col > 0 && walk(cell - 1)) || (col + 1 < n && walk(cell + 1)))
      return true;
    // Undoing the cell keeps path.size() equal to the index of the next letter, and leaves path
    // empty for the next starting column.
    path.pop_back();
    return false;
  };
  for (int col = 0; col < n; ++col) {
    if (walk((n - 1) * n + col)) {
      LetterPath found;
      for (int cell : path) found.cells.push_back(rects[static_cast<size_t>(cell)]);
      found.pitch = n > 1 ? columns[1] - columns[0] : block;
      found.top = rows.front() - block / 2;
      return found;
    }
  }
  return std::nullopt;
}
