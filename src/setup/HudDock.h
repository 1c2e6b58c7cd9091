#pragma once

#include "platform/core/scene.h"
#include "platform/core/ui.h"

// The coming questions in the HUD's band, between the score and the pause button, above the coin
// counter's place, and low enough that a shaken camera never lifts their ink out of the window.
void BuildQuestionDock(Scene& scene, Transform& hud, Image& band);
