#pragma once

#include "platform/core/draw.h"
#include "platform/sdl/paint_context.h"

// The drawables that live in the world: pictures on objects, trails and lines.
void PaintSprite(PaintContext& paint, const SpriteRenderer& sprite);
void PaintTrail(PaintContext& paint, const TrailRenderer& trail);
void PaintLine(PaintContext& paint, const LineRenderer& line);
