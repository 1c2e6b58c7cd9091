/* The floor the game is measured against: a bare SDL2 window of the same size with the same
 * renderer, cleared and presented at the same capped rate, doing nothing else.
 * With "painted" it also does the least any screen of the game does: a backdrop shading from top to
 * bottom over the whole window (one untextured quad without blending) and one small picture drawn
 * filtered and blended, which is what a software renderer must compile and fill for any real frame.
 * With "uncapped" it draws as fast as it can and says how fast that was.
 * usage: bare_window WIDTH HEIGHT SECONDS [painted] [uncapped] */
#include <SDL2/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  int painted = 0, uncapped = 0, usage = argc < 4;
  for (int i = 4; i < argc; ++i) {
    if (strcmp(argv[i], "painted") == 0) {
      painted = 1;
    } else if (strcmp(argv[i], "uncapped") == 0) {
      uncapped = 1;
    } else {
      usage = 1;
    }
  }
  if (usage) {
    fprintf(stderr, "usage: bare_window WIDTH HEIGHT SECONDS [painted] [uncapped]\n");
    return 2;
  }
  const double start = Now();
  const int width = atoi(argv[1]), height = atoi(argv[2]);
  const double seconds = atof(argv[3]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
  if (!renderer) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* picture = NULL;
  if (painted) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    static Uint32 texels[64 * 64];
    for (int i = 0; i < 64 * 64; ++i) texels[i] = 0x80FFFFFFu;
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    if (!picture) {
      fprintf(stderr, "bare_window: %s\n", SDL_GetError());
      return 1;
    }
    SDL_UpdateTexture(picture, NULL, texels, 64 * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  }
  const float w = (float)width, h = (float)height;
  const SDL_Vertex backdrop[4] = {{{0, 0}, {20, 30, 70, 255}, {0, 0}},
                                  {{w, 0}, {20, 30, 70, 255}, {0, 0}},
                                  {{w, h}, {3, 4, 12, 255}, {0, 0}},
                                  {{0, h}, {3, 4, 12, 255}, {0, 0}}};
  const int corners[6] = {0, 1, 2, 0, 2, 3};
  const SDL_Rect spot = {width / 2 - 48, height / 2 - 48, 96, 96};
  const double period = 1.0 / 60;
  double next = Now();
  int frames = 0;
  for (int running = 1; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = 0;
    }
    if (painted) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer, NULL, backdrop, 4, corners, 6);
      SDL_RenderCopy(renderer, picture, NULL, &spot);
    } else {
      SDL_SetRenderDrawColor(renderer, 11, 16, 48, 255);
      SDL_RenderClear(renderer);
    }
    SDL_RenderPresent(renderer);
    if (frames++ == 0) printf("first frame after start: %.2f ms\n", (Now() - start) * 1000);
    fflush(stdout);
    next += period;
    const double wait = next - Now();
    if (wait > 0 && !uncapped) SDL_Delay((Uint32)(wait * 1000));
    if (Now() - start > seconds) running = 0;
  }
  printf("frames per second: %.1f\n", frames / (Now() - start));
  SDL_Quit();
  return 0;
}
