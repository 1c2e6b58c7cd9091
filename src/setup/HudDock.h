#pragma once

#include "platform/core/scene.h"
#include "platform/core/ui.h"

// The coming question in the HUD's band, between the score and the pause button, above the coin
// counter's place.
void BuildQuestionDock(Scene& scene, Transform& hud, Image& band);
