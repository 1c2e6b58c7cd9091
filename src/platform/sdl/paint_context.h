#pragma once

#include <SDL2/SDL.h>

#include <limits>
#include <span>

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/raw_image_textures.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/texture_atlas.h"

// How the camera's view of the world lands on the window's pixels.
struct WorldView {
  Vector2 center;  // the world point at the middle of the game area
  float pixelsPerUnit = 1;
  Vector2 areaCenter;  // the game area's middle, window pixels
  Rect areaPixels;     // the game area, window pixels (y down)

  Vector2 ToPixel(Vector2 world) const {
    return {areaCenter.x + (world.x - center.x) * pixelsPerUnit,
            areaCenter.y - (world.y - center.y) * pixelsPerUnit};
  }
};

// What the painters of each kind of drawable share for one frame.
struct PaintContext {
  GeometryBatch& batch;
  TextureAtlas& atlas;
  PictureCache& pictures;
  TextLayouts& text;
  RawImageTextures& rawImages;
  WorldView view;
  double time = 0;  // game time, for the age of trail points
  // Window pixels above this line are covered by an opaque band drawn later in the frame: what is
  // drawn before the band is cut off there, for a software renderer fills every pixel it is given.
  float hiddenAbove = -std::numeric_limits<float>::infinity();
  // Whether the renderer samples a texture wherever it is asked to (a GPU, Mesa's software one), so
  // that a picture drawn in parts looks as it does whole. SDL's own software renderer copies an
  // upright quad as a scaled rectangle of whole texels instead, on which the parts would not line up.
  bool partsLineUp = false;
};

SDL_Color ToSdlColor(Color c);
// Whether a box of window pixels can show anything in the game area.
bool Overlaps(const Rect& area, float left, float top, float right, float bottom);
Color Multiply(Color a, Color b);
// Whether all of these points lie where the band drawn later hides them.
bool AllHidden(const PaintContext& paint, std::span<const SDL_Vertex> vertices);

// A picture (or a part of one) on four corners given clockwise from the upper left.
// hides: the window pixels where it covers what is under it (see HiddenUnder).
void AddPictureQuad(PaintContext& paint, const AtlasRegion& region, const Vector2 (&corners)[4],
                    SDL_Color color, SDL_Rect hides = {});
// The same, drawn for less where the picture's shape allows and its parts line up: its flat core
// (when the colour is opaque) filled as flat colour and only the rest drawn from the texture, or
// else only what lies inside its visible hull. The corners make a parallelogram.
void AddPicture(PaintContext& paint, const AtlasRegion& region, const PictureShape* shape,
                const Vector2 (&corners)[4], SDL_Color color, SDL_Rect hides = {});
// The window pixels in which the whole picture, drawn upright on the box, hides what is under it:
// where it is opaque, a texel in from its translucent edge (filtering reaches that far), unless the
// tint lets some through. Empty if none.
SDL_Rect HiddenUnder(const AtlasRegion& region, float left, float top, float right, float bottom,
                     SDL_Color color);
// An upright rectangle of flat colour, in window pixels; an opaque one is drawn without blending.
void AddFlatRect(PaintContext& paint, float left, float top, float right, float bottom, SDL_Color color);
// The opaque backdrop of the frame, shading from one colour at the top to another at the bottom
// (below the hidden band, if there is one).
void SetBackdropGradient(PaintContext& paint, float left, float top, float right, float bottom,
                         SDL_Color topColor, SDL_Color bottomColor);
