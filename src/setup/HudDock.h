#pragma once

#include "platform/core/scene.h"
#include "platform/core/ui.h"

// The coming questions in the HUD's band, level with the score, between it and the pause button,
// above the coin counter's place.
void BuildQuestionDock(Scene& scene, Transform& hud, Image& band);
