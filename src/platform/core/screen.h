#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/draw.h"

// The game's drawing area in pixels (inside any letterbox bars) and reading back what was drawn.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // Where the area's top left corner sits in the window, past the letterbox bars, in pixels.
  static Vector2 origin();
  static void SetOrigin(Vector2 topLeft);

  // The w x h square of the last drawn frame whose lower left corner is (x, y), in pixels from
  // the lower left; null when nothing can be read (no frame drawn, or headless without a target).
  static std::optional<Picture> ReadPixels(int x, int y, int w, int h);
  static bool EncodeToPNG(const Picture& picture, const std::filesystem::path& file);

  // The backend that can read frames back.
  class Reader {
   public:
    virtual ~Reader() = default;
    virtual std::optional<Picture> ReadPixels(int x, int y, int w, int h) = 0;
    virtual bool WritePNG(const Picture& picture, const std::filesystem::path& file) = 0;
  };
  static void SetReader(Reader* reader);
};
