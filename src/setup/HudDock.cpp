/*
 * Lays two labels on the same spot in an area hung from the HUD's top left corner, and hands them
 * to a QuestionDock with the band's rectangle.
 */
#include "setup/HudDock.h"

#include "gates/QuestionDock.h"
#include "platform/core/game_object.h"
#include "setup/Widgets.h"

void BuildQuestionDock(Scene& scene, Transform& hud, Image& band) {
  constexpr Vector2 kSize{250, 140};
  GameObject& area = MakeRect(scene, "QuestionDock", hud, {0, 1}, {730, -110}, kSize);
  QuestionDock& dock = area.AddComponent<QuestionDock>();
  dock.nearest = MakeLabel(scene, "Nearest", area.transform(), {0.5f, 0.5f}, {0, 0}, kSize, 110);
  dock.next = MakeLabel(scene, "Next", area.transform(), {0.5f, 0.5f}, {0, 0}, kSize, 60);
  dock.band = band.GetComponent<RectTransform>();
  // Matches the font size given to the nearest label.
  dock.largestFont = 110;
}
