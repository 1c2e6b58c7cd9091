#pragma once

#include "platform/core/template.h"

// The objects of an answer gate: the falling row with its boxes, the banner, the burst effect.
Template BoxTemplate();
// One block of a letter grid, with the line that a spelled word leaves through it.
Template LetterBlockTemplate();
Template RowTemplate();
Template BannerTemplate();
// A short-lived picture that swells and fades: explosions, flashes, sparkles.
Template BurstTemplate(const char* picture = "burst", float size = 1.6f);
