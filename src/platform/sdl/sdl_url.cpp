/*
 * Hands each address to SDL_OpenURL; a result of 0 means success.
 */
#include "platform/sdl/sdl_url.h"

#include <SDL2/SDL.h>

#include "platform/os/url.h"

void InstallSdlUrlOpener() {
  Application::SetUrlOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
}
