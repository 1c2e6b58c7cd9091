/*
 * Writes the names in random order, one to a line, by drawing them from a copy so that pplList
 * stays whole.
 */
#include "menu/SupportivePplList.h"

#include <cstdint>

#include "platform/core/random.h"

void SupportivePplList::ScrumbleList() {
  std::vector<std::string> left = pplList;
  displayedTxt->text.clear();
  // Counted beforehand, as the copy shrinks with each draw.
  const auto n = static_cast<int16_t>(left.size());
  for (int16_t drawn = 0; drawn < n; ++drawn) {
    const auto k = static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
    displayedTxt->text += left[k] + "\n";
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
  }
}
