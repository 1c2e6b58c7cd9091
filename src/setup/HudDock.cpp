#include "setup/HudDock.h"

#include "gates/QuestionDock.h"
#include "platform/core/game_object.h"
#include "setup/Widgets.h"

void BuildQuestionDock(Scene& scene, Transform& hud, Image& band) {
  constexpr Vector2 kSize{300, 140};
  Label& label = MakeLabel(scene, "Question", hud, {0, 1}, {755, -90}, kSize, 110);
  QuestionDock& dock = label.gameObject().AddComponent<QuestionDock>();
  dock.label = label;
  dock.band = band.GetComponent<RectTransform>();
  dock.widest = kSize.x;
  dock.largestFont = 110;
}
