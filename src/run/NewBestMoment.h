#pragma once

#include "platform/core/component.h"
#include "platform/core/ui.h"

class Manager;

// The moment a run passes the best score it set out to beat: "New best!" pops up where the line
// counting down to it stood, once per run. It stands in the HUD's opaque band, which nothing of the
// play area shows through, so it never covers a question, a box or the ship.
class NewBestMoment : public Component {
 public:
  // The countdown line fades out first; then the words show for a while.
  static constexpr float kAfter = 0.4f;
  static constexpr float kShowFor = 2.2f;

  Ref<Manager> manager;
  Ref<Label> label;

  void Update() override;

 private:
  float since_ = -1;  // since the best was passed; negative before
};
