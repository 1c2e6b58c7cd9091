#pragma once

#include <SDL2/SDL.h>

// Whether something will make this window full screen when asked. On X11 that is the window manager's
// job; a bare X server (a kiosk, a test display) has none, and SDL still reports the display's size
// for a window that kept its own.
bool FullScreenIsAnswered(SDL_Window* window);
