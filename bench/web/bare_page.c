/* The floor the browser build is measured against: a bare SDL2 program built the same way, which
 * clears its canvas at the device's pixel ratio and presents it once a display refresh from the
 * browser's main loop, doing nothing else. With "painted" (the page's ?painted) it does the least any
 * screen of the game does instead (bare_floor.h), as bench/bare_window.c does on the desktop. It
 * logs "Bare frame drawn" once, as the game logs its first frame. */
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <stdio.h>
#include <string.h>

#include "../bare_floor.h"

static SDL_Renderer* renderer;
static SDL_Texture* picture;
static int drawn;

static void Frame(void) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (picture) {
    PaintFloor(renderer, picture, w, h);
  } else {
    SDL_SetRenderDrawColor(renderer, 5, 8, 20, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderPresent(renderer);
  if (!drawn) {
    drawn = 1;
    printf("Bare frame drawn %d ms after navigation\n", (int)emscripten_get_now());
  }
}

int main(int argc, char** argv) {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    printf("bare page: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, (int)width, (int)height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
  if (!renderer) {
    printf("bare page: %s\n", SDL_GetError());
    return 1;
  }
  if (argc > 1 && strcmp(argv[1], "--painted") == 0) {
    picture = CreateFloorPicture(renderer);
    if (!picture) {
      printf("bare page: %s\n", SDL_GetError());
      return 1;
    }
  }
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
