#pragma once

#include <vector>

#include "platform/core/geometry.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are in screen pixels, origin at the lower left.
struct TouchState {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerEvent { Down, Move, Up, Cancel };

enum class Key { Escape, Mute, FullScreen };

// Touches as the game reads them. Windows, replays and tests queue raw events; at the input stage
// of each frame the queue is folded into the touches and their phases.
class Input {
 public:
  static int touchCount();
  static TouchState GetTouch(int index);
  static const std::vector<TouchState>& touches();

  // Pressed since the previous frame.
  static bool GetKeyDown(Key key);
  // The window lost the focus since the previous frame.
  static bool focusLost();

  static void Queue(int fingerId, PointerEvent event, Vector2 screenPosition);
  static void QueueKey(Key key);
  static void QueueFocusLost();
  static void BeginFrame();
  static void Reset();
};
