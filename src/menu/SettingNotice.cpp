#include "menu/SettingNotice.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/loop.h"

namespace {

void SetAlpha(Graphic* graphic, float alpha) {
  if (graphic) graphic->color = graphic->color.WithAlpha(alpha);
}

}  // namespace

void SettingNotice::Show(const std::string& words) {
  if (text) text->text = words;
  left_ = kShownSeconds + kFadeSeconds;
  SetAlpha(text.get(), 1);
  SetAlpha(back.get(), 1);
  if (line) line->SetActive(true);
}

// Real time: the settings are switched on the pause panel too, where game time stands still.
void SettingNotice::Update() {
  if (left_ <= 0) return;
  left_ -= Time::unscaledDeltaTime();
  const float alpha = std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f);
  SetAlpha(text.get(), alpha);
  SetAlpha(back.get(), alpha);
  if (left_ <= 0 && line) line->SetActive(false);
}
