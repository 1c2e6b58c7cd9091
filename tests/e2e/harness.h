#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the end-to-end tests need around the real program: running it, real pointer events through
// the X server, and reading back the pictures and reports it writes.
namespace e2e {

struct Pixel {
  float r, g, b;
};

class Image {
 public:
  static std::optional<Image> Load(const std::filesystem::path& file);
  // What the X server shows on the whole screen, windows and all.
  static std::optional<Image> Screen();
  bool SavePNG(const std::filesystem::path& file) const;
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel At(int x, int y) const;  // from the top left
  // How many pixels of the rectangle are within `tolerance` of the colour (0..1 per channel).
  int CountNear(int x, int y, int w, int h, Pixel colour, float tolerance) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
};

struct Reported {
  std::string kind, label;
  float x, y, w, h;
  Pixel colour;
};
std::vector<Reported> ReadReport(const std::filesystem::path& file);

// The game, started in the background with these arguments and the environment's display.
class Game {
 public:
  // With `errors`, what it writes to stderr goes to that file.
  explicit Game(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::filesystem::path& errors = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Waits for it to end by itself, at most `seconds`; returns its exit status, or -1 after killing it.
  int Wait(double seconds);
  // Asks it to finish (as a window manager's close would), then waits.
  int Stop(double seconds);

 private:
  int pid_ = -1;
};

// The folder beside the game's binary where a test keeps its screenshots, made if missing.
std::filesystem::path ScreensFolder(const std::string& name);
// Asks `seen` every tenth of a second until it holds, for at most 15 s; returns its last answer.
bool WaitFor(const std::function<bool()>& seen);

// Runs a command to completion and returns its standard output.
std::string Run(const std::string& command);
// Real pointer events on the game's window, through xdotool. Positions in window pixels.
std::string FindWindow(double seconds);
void MouseDown(const std::string& window, int x, int y);
void MouseMove(const std::string& window, int x, int y);
void MouseUp(const std::string& window, int x, int y);
void Click(const std::string& window, int x, int y);
// A key pressed and released on the game's window; `key` as xdotool names it ("F11", "Escape").
void PressKey(const std::string& window, const std::string& key);

// Where a window is on the screen, in pixels from the screen's top left.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
};
std::optional<Area> WindowArea(const std::string& window);
std::ostream& operator<<(std::ostream& out, const Area& area);

// The `label` lines of a report: every text on the screen, where it was drawn.
struct Text {
  std::string path;
  float x, y, w, h;
  std::string text;
};
std::vector<Text> ReadTexts(const std::filesystem::path& report);
// Pairs of texts drawn over each other, described for a failure message. Texts off the screen are
// not seen, and neither is the part of the world that passes under the score's bar at the top.
std::vector<std::string> Overlapping(const std::vector<Text>& texts, float screenHeight);

// Where, in a report of a run, the HUD draws over what the player must see: its texts (but for the
// score's pop-up), power-up bars, coin counter and docked questions against the boxes, banners, letter blocks
// and pickups and the bosses' health bars, each taken as far as it shows below the HUD's band. Described for
// a failure message.
std::vector<std::string> HudOverPlay(const std::filesystem::path& report);

// The `button` lines of a report by path: where each button takes taps, and whether it does now.
struct ButtonLine {
  float x, y, w, h;
  std::string state;
};
std::map<std::string, ButtonLine> ReadButtons(const std::filesystem::path& report);

std::filesystem::path TempDir(const std::string& name);

}  // namespace e2e
