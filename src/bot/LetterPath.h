#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bot/ScreenView.h"

// A letter grid as a player reads it off the screen: the blocks under a word's banner, and the
// order in which to pass them to spell the word (up from the bottom row, or sideways).
struct LetterPath {
  std::vector<Rect> cells;  // the path, first letter first
  float top = 0;            // the top edge of the grid's first row
  float pitch = 0;          // from one block to the next

  // The grid under `banner`, if the letters there spell its word; nullopt when they do not.
  static std::optional<LetterPath> Read(const std::vector<ScreenView::Gate>& letters,
                                        const ScreenView::Gate& banner);
};

// Whether a banner names a word for a letter grid (capital letters only) rather than a sum.
bool IsWord(const std::string& text);
