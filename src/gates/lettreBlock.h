#pragma once

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/ui.h"

// One block of a letter grid, tagged "lettre" for the ship. Its name is its letter.
class lettreBlock : public Component {
 public:
  static constexpr float kLetterHeightOfCell = 0.5f;

  char myWord = 0;
  Ref<Image> img;
  Ref<Label> label;
  // The line through a word is drawn by the first block of it that the ship passes.
  Ref<LineRenderer> line;

  void Start() override;
};
