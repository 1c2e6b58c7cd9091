#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"

class Blocks;

// The banner above an answer row: shows the sum (or a letter row's word) and falls with the row.
class EquationBlock : public Component {
 public:
  static constexpr int kLifetime = 7;

  Ref<Label> text;
  Ref<Rigidbody2D> myRig;
  // The row this banner names. A banner over a row that is gone, or whose boxes were all
  // cleared away, would name nothing: it goes too.
  Ref<Blocks> row;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void ChangeText(const std::string& t);
  // Tints the banner's text (the banner itself keeps its look).
  void ChangeBackGroundColor(Color c);
  Routine DestroyAfterPeriod(int seconds);
};
