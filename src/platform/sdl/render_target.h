#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

// Where frames go: a window on the display, or a picture in memory drawn by the software renderer.
class RenderTarget {
 public:
  // A resizable, high-DPI aware window; null (and why in error) when there is no display.
  static std::unique_ptr<RenderTarget> OpenWindow(int width, int height, bool fullscreen, bool vsync,
                                                  std::string& error);
  static std::unique_ptr<RenderTarget> OpenOffscreen(int width, int height, std::string& error);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }  // null off screen
  // Pixels of the whole drawing surface, and how many of them a window point spans.
  SDL_Point outputSize() const;
  SDL_FPoint pixelsPerPoint() const;
  // The display's refresh rate, 0 when unknown.
  int refreshHz() const;

  // Full screen on the window's display, or back to the window it was. Where nothing answers a
  // full-screen request (X11 without a window manager) the window itself is laid over the display.
  void ToggleFullScreen();

 private:
  RenderTarget() = default;
  SDL_Window* window_ = nullptr;
  bool coversDisplay_ = false;  // full screen made by moving and sizing the window
  SDL_Rect windowed_{};         // where it was before that
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};
