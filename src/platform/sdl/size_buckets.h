#pragma once

// Pictures and fonts are rasterised at a few sizes only, so that a window being resized or a
// panel growing does not rasterise again on every frame; the drawing scales the nearest one.

// The longest side, in pixels, to rasterise a picture at when it is drawn this big: steps of an
// eighth of a power of two (at most 12.5% larger than asked), from 8 to 4096.
int PictureSideBucket(float pixels);

// The font size, in pixels, to rasterise glyphs at: exact up to 48, then in coarser steps.
int FontPixelBucket(float pixels);
