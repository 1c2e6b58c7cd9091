/*
 * Feeds SDL events into the game's input queue, converting mouse and touch positions to game
 * points on the way. Handle does the dispatch and remembers which pointers are down and where they
 * last were, so that losing focus can cancel them. SetMapping has to be called before positions
 * mean anything, and again whenever the area or the output size changes.
 */
#include "platform/sdl/event_translator.h"

#include <algorithm>
#include <utility>

#include "platform/core/input.h"

// Reads and clears in one step, so several presses between two calls give a single true.
bool EventTranslator::TakeFullScreenRequest() { return std::exchange(fullScreenAsked_, false); }

void EventTranslator::SetMapping(const GameArea& area, Vector2 pixelsPerPoint, Vector2 outputPixels) {
  area_ = area;
  pixelsPerPoint_ = pixelsPerPoint;
  outputPixels_ = outputPixels;
}

// Mouse events count in window points: with 2 pixels to a point, x = 100 becomes pixel 200.
Vector2 EventTranslator::FromPoint(int x, int y) const {
  return area_.FromWindowPixel(static_cast<float>(x) * pixelsPerPoint_.x,
                               static_cast<float>(y) * pixelsPerPoint_.y);
}

// Touch positions are fractions of the window: 0.5 across an output 1080 wide is pixel 540.
Vector2 EventTranslator::FromNormalized(float x, float y) const {
  return area_.FromWindowPixel(x * outputPixels_.x, y * outputPixels_.y);
}

int EventTranslator::FingerNumber(const SDL_TouchFingerEvent& finger) {
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second.first;
  // A move or lift of an unknown finger, such as one forgotten by CancelPointers, gets no number
  // and is ignored by Handle.
  if (finger.type != SDL_FINGERDOWN) return 0;
  int number = 1;  // the lowest number no finger holds
  // Numbers are reused: with fingers 1 and 2 down, lifting 1 lets the next finger take 1 while the
  // other stays 2.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& f) { return f.second.first == number; })) {
    ++number;
  }
  fingers_[key] = {number, {}};
  return number;
}

// Each held pointer ends with a Cancel at its last known position. Forgetting them all means that
// their later moves and releases are dropped until a new press.
void EventTranslator::CancelPointers() {
  if (mouseHeld_) Input::Queue(0, PointerEvent::Cancel, lastMouse_);
  mouseHeld_ = false;
  for (const auto& [id, held] : fingers_) Input::Queue(held.first, PointerEvent::Cancel, held.second);
  fingers_.clear();
}

void EventTranslator::HandleKey(const SDL_KeyboardEvent& key) {
  // A key held down acts once, so holding F11 asks for one toggle.
  if (key.repeat) return;
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      Input::QueueKey(Key::Escape);
      break;
    case SDLK_m:
      Input::QueueKey(Key::Mute);
      break;
    case SDLK_F11:
      Input::QueueKey(Key::FullScreen);
      fullScreenAsked_ = true;
      break;
    default:
      break;
  }
}

void EventTranslator::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Input::QueueFocusLost();
        CancelPointers();
      }
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    // Mouse events that SDL makes up from touches are skipped: the touches themselves come too.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = true;
      lastMouse_ = FromPoint(event.button.x, event.button.y);
      Input::Queue(0, PointerEvent::Down, lastMouse_);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
      lastMouse_ = FromPoint(event.motion.x, event.motion.y);
      Input::Queue(0, PointerEvent::Move, lastMouse_);
      break;
    case SDL_MOUSEBUTTONUP:
      // Without a press on record, the release is dropped, so the game gets no Up after a Cancel.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
        break;
      mouseHeld_ = false;
      lastMouse_ = FromPoint(event.button.x, event.button.y);
      Input::Queue(0, PointerEvent::Up, lastMouse_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      const int number = FingerNumber(finger);
      if (number == 0) break;
      const Vector2 at = FromNormalized(finger.x, finger.y);
      const auto key = std::make_pair(finger.touchId, finger.fingerId);
      if (finger.type == SDL_FINGERUP) {
        // The number was read above, before erasing frees it for the next finger.
        fingers_.erase(key);
        Input::Queue(number, PointerEvent::Up, at);
      } else {
        // Kept for CancelPointers, which has no event to take a position from.
        fingers_[key].second = at;
        Input::Queue(number, finger.type == SDL_FINGERDOWN ? PointerEvent::Down : PointerEvent::Move, at);
      }
      break;
    }
    default:
      break;
  }
}
