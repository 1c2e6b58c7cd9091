#pragma once

#include <functional>

// While it lives, losing the connection to the window's X server (the server stopped, the window
// killed) ends the game in order: one line in the log, `beforeExit` (which must save and stop the
// game's threads), then exit status 1 with no static destructors. Xlib would otherwise call exit()
// from inside whichever call found out, with the game's threads still running. With any other video
// driver it does nothing.
class DisplayLossWatch {
 public:
  explicit DisplayLossWatch(std::function<void()> beforeExit);
  ~DisplayLossWatch();
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;
};
