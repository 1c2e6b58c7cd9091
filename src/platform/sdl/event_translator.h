#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <utility>

#include "platform/core/geometry.h"
#include "platform/sdl/game_area.h"

// Turns the window's events into the game's input: the mouse is finger 0 while its left button is
// held, touch fingers are 1 and up (each keeps its number until lifted), plus keys, focus and quit.
class EventTranslator {
 public:
  // Where the game area sits in the window's pixels, and how many pixels a window point spans.
  void SetMapping(const GameArea& area, Vector2 pixelsPerPoint, Vector2 outputPixels);
  void Handle(const SDL_Event& event);
  bool quitRequested() const { return quit_; }
  // True once for each F11; the window's owner does the toggling.
  bool TakeFullScreenRequest();

 private:
  void HandleKey(const SDL_KeyboardEvent& key);
  void CancelPointers();
  Vector2 FromPoint(int x, int y) const;
  Vector2 FromNormalized(float x, float y) const;
  int FingerNumber(const SDL_TouchFingerEvent& finger);  // 0 when the finger never went down

  GameArea area_;
  Vector2 pixelsPerPoint_{1, 1};
  Vector2 outputPixels_;
  bool mouseHeld_ = false;
  Vector2 lastMouse_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<int, Vector2>> fingers_;  // number, last position
  bool quit_ = false;
  bool fullScreenAsked_ = false;
};
