#pragma once

#include <optional>

#include "platform/core/ui.h"
#include "platform/sdl/paint_context.h"

// The interface's graphics, each filling its rectangle.
void PaintImage(PaintContext& paint, const Image& image, const RectTransform& rect);
void PaintRawImage(PaintContext& paint, const RawImage& image, const RectTransform& rect);
void PaintLabel(PaintContext& paint, const Label& label, const RectTransform& rect);
// Whether the image is an opaque flat rectangle over the whole game area, hiding all drawn before it.
bool HidesTheArea(const WorldView& view, const Image& image, const RectTransform& rect);
// The lower edge (window pixels) of the band across the whole width from the top of the game area
// that the image covers with opaque flat colour; none when it is no such band.
std::optional<float> HiddenTopBand(const WorldView& view, const Image& image, const RectTransform& rect);
