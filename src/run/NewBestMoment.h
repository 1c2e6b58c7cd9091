#pragma once

#include "platform/core/component.h"
#include "platform/core/ui.h"

class Manager;

// The moment a run passes the best score it set out to beat: "New best!" pops up where the line
// counting down to it stood, once per run, and steps aside for anything that passes under it.
class NewBestMoment : public Component {
 public:
  // The countdown line fades out first; then the words show for a while.
  static constexpr float kAfter = 0.4f;
  static constexpr float kShowFor = 2.2f;

  Ref<Manager> manager;
  Ref<Label> label;

  void Update() override;

 private:
  // Whether a banner, a box, a letter or the ship is where the words stand.
  bool SomethingUnder(const Rect& words) const;

  float since_ = -1;  // since the best was passed; negative before
};
