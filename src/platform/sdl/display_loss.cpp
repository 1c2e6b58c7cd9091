#include "platform/sdl/display_loss.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/os/log.h"

#if defined(__EMSCRIPTEN__)

// A browser's canvas has no server to lose.
DisplayLossWatch::DisplayLossWatch(std::function<void()>) {}
DisplayLossWatch::~DisplayLossWatch() = default;

#else

#include <X11/Xlib.h>

namespace {

std::function<void()> beforeExitHook;
XIOErrorHandler previous = nullptr;
bool watching = false;

// Xlib ends the process once this returns, and nothing can reach the display any more; what the game
// keeps is saved from here. Then the process ends at once: all exit() would add is taking apart a
// scene and libraries whose display has gone, which can fail or wait on it.
int OnDisplayLost(Display*) {
  static bool ending = false;
  if (ending) std::_Exit(1);  // the saving touched the display again
  ending = true;
  Debug::Log("Lost the connection to the display: saving what can be saved and closing the game");
  if (beforeExitHook) beforeExitHook();
  std::_Exit(1);
}

}  // namespace

DisplayLossWatch::DisplayLossWatch(std::function<void()> beforeExit) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return;
  beforeExitHook = std::move(beforeExit);
  previous = XSetIOErrorHandler(OnDisplayLost);
  watching = true;
}

DisplayLossWatch::~DisplayLossWatch() {
  if (!watching) return;
  XSetIOErrorHandler(previous);
  beforeExitHook = nullptr;
  watching = false;
}

#endif
