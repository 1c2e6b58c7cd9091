/*
 * Keeps the drawing area's size and origin in one state shared by the whole program, and passes
 * reading back and PNG writing to the reader set there. Without a reader the one gives nullopt and
 * the other false.
 */
#include "platform/core/screen.h"

namespace {

struct State {
  int width = 1080;
  int height = 1920;
  Vector2 origin;
  Screen::Reader* reader = nullptr;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return S().width; }

int Screen::height() { return S().height; }

void Screen::SetSize(int width, int height) {
  S().width = width;
  S().height = height;
}

Vector2 Screen::origin() { return S().origin; }

void Screen::SetOrigin(Vector2 topLeft) { S().origin = topLeft; }

std::optional<Picture> Screen::ReadPixels(int x, int y, int w, int h) {
  if (!S().reader) return std::nullopt;
  return S().reader->ReadPixels(x, y, w, h);
}

bool Screen::EncodeToPNG(const Picture& picture, const std::filesystem::path& file) {
  return S().reader && S().reader->WritePNG(picture, file);
}

// The pointer is not owned: the reader must outlive its use here or be replaced with null first.
void Screen::SetReader(Reader* reader) { S().reader = reader; }
