#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/backend.h"
#include "platform/core/screen.h"
#include "platform/sdl/frame_stats.h"

struct SdlOptions {
  bool offscreen = false;         // draw into memory: no window, no display needed
  int width = 540, height = 960;  // the window (or the picture in memory), pixels
  bool vsync = true;
  bool capFrameRate = true;  // sleep to the display's refresh (60 Hz if unknown) when presents do not wait
  bool fullscreen = false;
  bool audio = true;
  bool keepFrames = true;  // a frame that changed little is drawn over the one before (see RetainedFrame)
  // Called when the window's display goes away, just before the program ends: the last chance to
  // save and to stop the game's threads.
  std::function<void()> onDisplayLost;
};

// The game in a real window (or off screen): draws scenes, reads input, plays sound, reads frames
// back. While it lives it is the screen's reader and the audio device.
class SdlBackend final : public Backend, public Screen::Reader {
 public:
  // Null, with one line in error saying why, when there is no display or a font is missing.
  static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string& error);
  ~SdlBackend() override;

  void PumpEvents() override;
  // Draws, presents and then waits out the frame when the display does not pace it.
  void Draw(Scene& scene) override;
  bool quitRequested() const override;

  std::optional<Picture> ReadPixels(int x, int y, int w, int h) override;
  bool WritePNG(const Picture& picture, const std::filesystem::path& file) override;

  // The renderer's device has gone with everything it held (a browser took the canvas's WebGL context
  // away): a live run pauses, and nothing is drawn until RestoreDrawing.
  void DrawingLost();
  // A window and renderer made anew once the device is back; pictures, glyphs and the kept frame are
  // made again as frames need them. False (and why in error) when it cannot be made.
  bool RestoreDrawing(std::string& error);

  // The game area of the last drawn frame.
  bool SaveScreenshot(const std::filesystem::path& file);
  FrameStats lastFrameStats() const;
  // The refresh rate frames are held to when nothing else paces them.
  double refreshHz() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
