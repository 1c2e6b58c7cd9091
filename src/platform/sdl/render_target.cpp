#include "platform/sdl/render_target.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/window_manager.h"

namespace {

constexpr const char* kTitle = "Sumfall";

void SetRendererHints() {
  // Choosing a renderer turns SDL's own batching off; it is what makes many small draws cheap.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// The window's size, shrunk to fit the display when the display is smaller.
SDL_Point FitToDisplay(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return {width, height};
  const double shrink = std::min({1.0, 0.92 * usable.h / height, 0.92 * usable.w / width});
  return {std::max(1, static_cast<int>(std::lround(width * shrink))),
          std::max(1, static_cast<int>(std::lround(height * shrink)))};
}

// With no display SDL falls back to drivers that make invisible windows; a player would see nothing.
bool HasDisplay(std::string& error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
    return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && SDL_strcasecmp(asked, driver) == 0) return true;  // chosen on purpose (tests)
  error = std::string("cannot open a window: no display found (only SDL's ") + driver +
          " video driver works here); use --headless to run without one";
  return false;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::OpenWindow(int width, int height, bool fullscreen, bool vsync,
                                                       std::string& error) {
  if (!HasDisplay(error)) return nullptr;
  SetRendererHints();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  const SDL_Point size = FitToDisplay(width, height);
  // Full screen comes after the window is up: only then can we tell who will make it so.
  target->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!target->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(target->window_, 90, 160);
  if (fullscreen) target->ToggleFullScreen();
  const Uint32 presentFlags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_ACCELERATED | presentFlags);
  if (!target->renderer_) target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!target->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::OpenOffscreen(int width, int height, std::string& error) {
  SetRendererHints();
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target->surface_) target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
  if (!target->renderer_) {
    error = "cannot draw off screen at " + std::to_string(width) + "x" + std::to_string(height) + ": " +
            SDL_GetError();
    return nullptr;
  }
  return target;
}

RenderTarget::~RenderTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Point RenderTarget::outputSize() const {
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

SDL_FPoint RenderTarget::pixelsPerPoint() const {
  if (!window_) return {1, 1};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const SDL_Point pixels = outputSize();
  return {w > 0 ? static_cast<float>(pixels.x) / static_cast<float>(w) : 1,
          h > 0 ? static_cast<float>(pixels.y) / static_cast<float>(h) : 1};
}

int RenderTarget::refreshHz() const {
  if (!window_) return 0;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void RenderTarget::ToggleFullScreen() {
  if (!window_) return;
  if (coversDisplay_) {
    coversDisplay_ = false;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full || FullScreenIsAnswered(window_)) {
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Asking SDL here would leave it believing the window has the display's size while it kept its
  // own: every frame would be drawn for the bigger window and cut to its corner.
  SDL_Rect display;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  coversDisplay_ = true;
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}
