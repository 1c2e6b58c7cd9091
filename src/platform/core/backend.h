#pragma once

class Scene;

// What the frame loop needs from a window (or from its absence).
class Backend {
 public:
  virtual ~Backend() = default;
  // Reads the window's events into the input queue.
  virtual void PumpEvents() = 0;
  virtual void Draw(Scene& scene) = 0;
  virtual bool quitRequested() const = 0;
};
