/* The least any screen of the game draws, shared by the bare pages the game is measured against on
 * the desktop and in the browser: a backdrop shading from top to bottom over the whole output (one
 * untextured quad without blending) and one small picture drawn filtered and blended. */
#ifndef SUMFALL_BARE_FLOOR_H
#define SUMFALL_BARE_FLOOR_H

#include <SDL2/SDL.h>

/* The picture, or NULL with SDL's error set. */
static SDL_Texture* CreateFloorPicture(SDL_Renderer* renderer) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  static Uint32 texels[64 * 64];
  for (int i = 0; i < 64 * 64; ++i) texels[i] = 0x80FFFFFFu;
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  if (!picture) return NULL;
  SDL_UpdateTexture(picture, NULL, texels, 64 * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  return picture;
}

static void PaintFloor(SDL_Renderer* renderer, SDL_Texture* picture, int width, int height) {
  const float w = (float)width, h = (float)height;
  const SDL_Vertex backdrop[4] = {{{0, 0}, {20, 30, 70, 255}, {0, 0}},
                                  {{w, 0}, {20, 30, 70, 255}, {0, 0}},
                                  {{w, h}, {3, 4, 12, 255}, {0, 0}},
                                  {{0, h}, {3, 4, 12, 255}, {0, 0}}};
  const int corners[6] = {0, 1, 2, 0, 2, 3};
  const SDL_Rect spot = {width / 2 - 48, height / 2 - 48, 96, 96};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, NULL, backdrop, 4, corners, 6);
  SDL_RenderCopy(renderer, picture, NULL, &spot);
}

#endif
