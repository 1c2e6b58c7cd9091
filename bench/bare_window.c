/* The floor the game is measured against: a bare SDL2 window of the same size with the same
 * renderer, cleared and presented at the same capped rate, doing nothing else.
 * With "painted" it also does the least any screen of the game does (bare_floor.h), which is what a
 * software renderer must compile and fill for any real frame.
 * With "uncapped" it draws as fast as it can and says how fast that was.
 * usage: bare_window WIDTH HEIGHT SECONDS [painted] [uncapped] */
#include <SDL2/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "bare_floor.h"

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
    picture = CreateFloorPicture(renderer);
    if (!picture) {
      fprintf(stderr, "bare_window: %s\n", SDL_GetError());
      return 1;
    }
  }
  const double period = 1.0 / 60;
  double next = Now();
  int frames = 0;
  for (int running = 1; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = 0;
    }
    if (painted) {
      PaintFloor(renderer, picture, width, height);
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
