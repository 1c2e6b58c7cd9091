#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ui.h"

class Blocks;

// The coming questions, copied into the HUD's band: the sum (or word) of the nearest gate the ship
// has still to meet, from the moment its row is made until its boxes (or the grid's bottom row)
// reach the ship, and under it the one after, when that row is made already. A banner spends the
// first part of its fall above the window or under the band, and the player needs the question
// before that.
class QuestionDock : public Component {
 public:
  // The nearest question, then the next. Both lie in the dock's own rectangle: the nearest
  // takes all of it while it is alone.
  Ref<Label> nearest;
  Ref<Label> next;
  // The top of the HUD that the world passes under, unreadable: its picture and those inside it.
  Ref<RectTransform> band;
  float largestFont = 110;  // short texts read best as large as the band allows

  void Update() override;

 private:
  // Rows the ship has met: their question is behind the player even while their blocks remain.
  std::vector<Ref<Blocks>> met_;
};
