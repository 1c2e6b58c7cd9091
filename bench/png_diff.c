/* How far two screenshots of the same screen are apart: the share of pixels whose colour differs
 * by more than TOLERANCE in some channel, and the largest difference. Renderers round differently,
 * so a few levels are not a change. Optionally writes the first picture with those pixels in red.
 * usage: png_diff A.png B.png TOLERANCE [MARKED.png] */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

static SDL_Surface* Load(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) return NULL;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    fprintf(stderr, "usage: png_diff A.png B.png TOLERANCE [MARKED.png]\n");
    return 2;
  }
  const int tolerance = atoi(argv[3]);
  SDL_Surface* a = Load(argv[1]);
  SDL_Surface* b = Load(argv[2]);
  if (!a || !b) {
    fprintf(stderr, "png_diff: %s\n", IMG_GetError());
    return 2;
  }
  if (a->w != b->w || a->h != b->h) {
    printf("sizes differ: %dx%d and %dx%d\n", a->w, a->h, b->w, b->h);
    return 1;
  }
  long over = 0;
  int largest = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      Uint8* p = (Uint8*)a->pixels + y * a->pitch + x * 4;
      const Uint8* q = (const Uint8*)b->pixels + y * b->pitch + x * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) {
        const int e = abs(p[c] - q[c]);
        if (e > d) d = e;
      }
      if (d > largest) largest = d;
      if (d > tolerance) {
        ++over;
        p[0] = 255, p[1] = 0, p[2] = 0;
      }
    }
  }
  printf("%.3f%% of pixels differ by more than %d, the largest by %d\n", 100.0 * (double)over / (a->w * a->h),
         tolerance, largest);
  if (argc == 5 && IMG_SavePNG(a, argv[4]) != 0) {
    fprintf(stderr, "png_diff: %s\n", IMG_GetError());
    return 2;
  }
  return 0;
}
