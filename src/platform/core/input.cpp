#include "platform/core/input.h"

#include <algorithm>
#include <utility>

namespace {

struct Queued {
  int fingerId;
  PointerEvent event;
  Vector2 position;
};

struct State {
  std::vector<TouchState> touches;
  std::vector<Queued> queue;
  std::vector<Key> keysQueued, keysDown;
  bool focusLostQueued = false, focusLost = false;
};

State& S() {
  static State s;
  return s;
}

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

TouchState Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }

const std::vector<TouchState>& Input::touches() { return S().touches; }

void Input::Queue(int fingerId, PointerEvent event, Vector2 screenPosition) {
  S().queue.push_back({fingerId, event, screenPosition});
}

bool Input::GetKeyDown(Key key) {
  return std::find(S().keysDown.begin(), S().keysDown.end(), key) != S().keysDown.end();
}

bool Input::focusLost() { return S().focusLost; }

void Input::QueueKey(Key key) { S().keysQueued.push_back(key); }

void Input::QueueFocusLost() { S().focusLostQueued = true; }

void Input::BeginFrame() {
  S().keysDown.clear();
  S().keysDown.swap(S().keysQueued);
  S().focusLost = std::exchange(S().focusLostQueued, false);

  auto& touches = S().touches;
  // A touch that ended last frame is gone; the rest have not moved until an event says so.
  std::erase_if(touches, [](const TouchState& t) { return IsOver(t.phase); });
  for (auto& t : touches) t.phase = TouchPhase::Stationary;

  std::vector<Queued> events;
  events.swap(S().queue);
  std::vector<Queued> later;
  for (const Queued& q : events) {
    if (!later.empty()) {
      later.push_back(q);  // keeps the order of everything after a deferred lift
      continue;
    }
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const TouchState& t) { return t.fingerId == q.fingerId; });
    if (q.event == PointerEvent::Down) {
      if (it == touches.end()) {
        touches.push_back({q.fingerId, q.position, TouchPhase::Began});
      } else {
        it->position = q.position;
      }
      continue;
    }
    if (it == touches.end()) continue;  // a move or lift of a finger we never saw go down
    it->position = q.position;
    if (q.event == PointerEvent::Move) {
      if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
    } else if (it->phase == TouchPhase::Began && q.event == PointerEvent::Up) {
      // Down and up inside one frame: keep the began phase now, let the lift show next frame.
      later.push_back(q);
    } else {
      it->phase = q.event == PointerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    }
  }
  S().queue = std::move(later);
}

void Input::Reset() { S() = {}; }
