#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ui.h"

// A short line that says what a setting has just become ("Music off"), shown for a moment over
// whatever is on screen, the paused run included. It lives on an object that stays active; the
// line's own object shows and hides.
class SettingNotice : public Component {
 public:
  Ref<GameObject> line;
  Ref<Label> text;
  Ref<Image> back;
  static constexpr float kShownSeconds = 1.2f;
  static constexpr float kFadeSeconds = 0.3f;

  void Show(const std::string& words);
  void Update() override;

 private:
  float left_ = 0;  // real seconds until the line is gone
};
