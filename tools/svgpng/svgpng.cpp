// Renders an SVG picture to a square PNG, for files that other programs read by path (the
// notification server shows the reminders' picture this way).
//
//   svgpng IN.svg OUT.png SIZE

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png SIZE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[3]);
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture = in && size > 0 ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "svgpng: cannot render %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(picture, argv[2]);
  SDL_FreeSurface(picture);
  if (saved != 0) {
    std::fprintf(stderr, "svgpng: cannot write %s: %s\n", argv[2], SDL_GetError());
    return 1;
  }
  return 0;
}
