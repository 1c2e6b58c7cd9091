/*
 * Starts the game as a child process, steers it through shell commands to xdotool, and turns its
 * pictures and text reports into values a test can compare. A test builds a Game, may look up its
 * window id with FindWindow and pass that id to the pointer and key functions, and then calls Wait
 * or Stop, which collects the process. Report files are read afterwards by small line parsers that
 * skip lines they cannot use, and the overlap checks work on rectangles taken from those lines.
 * The state kept between calls is the process id in Game and the pixels in an Image; X connections
 * are opened and closed within a single call.
 */
#include "e2e/harness.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this variable; the Game constructor copies the
// inherited environment from it.
extern char** environ;

namespace e2e {

// Converts whatever format the file has to three bytes per pixel, so the loop below can rely on
// one layout. A file that cannot be read or converted gives nullopt.
std::optional<Image> Image::Load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  Image image;
  image.width_ = rgb->w;
  image.height_ = rgb->h;
  image.pixels_.reserve(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h));
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are stepped by pitch, not by width times 3, because SDL may pad the end of a row.
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) {
      image.pixels_.push_back({row[x * 3] / 255.0f, row[x * 3 + 1] / 255.0f, row[x * 3 + 2] / 255.0f});
    }
  }
  SDL_FreeSurface(rgb);
  return image;
}

std::optional<Image> Image::Screen() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const Window root = XDefaultRootWindow(display);
  XWindowAttributes attributes{};
  XImage* shot = nullptr;
  // If the size cannot be read, shot stays null and the function still reaches XCloseDisplay,
  // returning an empty result.
  if (XGetWindowAttributes(display, root, &attributes))
    shot = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                     static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  std::optional<Image> image;
  if (shot) {
    // Each channel scaled from wherever its mask puts it, whatever the depth of the screen.
    const auto channel = [](unsigned long value, unsigned long mask) {
      // Without this the loop below would never end, since a zero mask has no lowest set bit to
      // find.
      if (mask == 0) return 0.0f;
      while ((mask & 1) == 0) {
        mask >>= 1;
        value >>= 1;
      }
      // After the shift the mask is also the channel's largest value: a green mask of 0x07E0
      // becomes 0x3F, so a stored 63 gives 1.0.
      return static_cast<float>(value & mask) / static_cast<float>(mask);
    };
    image.emplace();
    image->width_ = shot->width;
    image->height_ = shot->height;
    image->pixels_.reserve(static_cast<size_t>(shot->width) * static_cast<size_t>(shot->height));
    for (int y = 0; y < shot->height; ++y) {
      for (int x = 0; x < shot->width; ++x) {
        const unsigned long p = XGetPixel(shot, x, y);
        image->pixels_.push_back(
            {channel(p, shot->red_mask), channel(p, shot->green_mask), channel(p, shot->blue_mask)});
      }
    }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

bool Image::SavePNG(const std::filesystem::path& file) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  for (int y = 0; y < height_; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width_; ++x) {
      const Pixel p = At(x, y);
      // Rounding undoes the division by 255 made on loading, where plain truncation could lose a
      // step: a byte of 200 comes back as 200.
      row[x * 3] = static_cast<uint8_t>(std::lround(p.r * 255));
      row[x * 3 + 1] = static_cast<uint8_t>(std::lround(p.g * 255));
      row[x * 3 + 2] = static_cast<uint8_t>(std::lround(p.b * 255));
    }
  }
  const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// The bounds check covers the whole vector, not the row: an x equal to the width gives the first
// pixel of the next row, or throws on the last one. Callers keep x within the width themselves.
Pixel Image::At(int x, int y) const {
  return pixels_.at(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x));
}

int Image::CountNear(int x, int y, int w, int h, Pixel c, float tolerance) const {
  int n = 0;
  // The rectangle is clipped to the image and its far edges are excluded: x = -5 with w = 10 looks
  // at columns 0 to 4.
  for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy) {
    for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
      const Pixel p = At(xx, yy);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
          std::abs(p.b - c.b) <= tolerance)
        ++n;
    }
  }
  return n;
}

std::vector<Reported> ReadReport(const std::filesystem::path& file) {
  std::vector<Reported> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Reported r;
    fields >> r.kind >> r.label >> r.x >> r.y >> r.w >> r.h >> r.colour.r >> r.colour.g >> r.colour.b;
    // One missing or non-numeric field puts the stream in a failed state, so a line is kept only
    // when all nine fields were read.
    if (fields) out.push_back(r);
  }
  return out;
}

// Builds the null-terminated argument and environment arrays that posix_spawn expects, then starts
// the game without waiting for it. Throws if it cannot be started.
Game::Game(const std::vector<std::string>& args, const std::vector<std::string>& env,
           const std::filesystem::path& errors) {
  std::vector<std::string> argv{SUMFALL_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  // The pointers refer into the strings of argv, so that vector must be complete before this and
  // stay unchanged until the spawn.
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  // The given variables replace the inherited ones of the same name.
  std::vector<std::string> environment(env.begin(), env.end());
  for (char** e = environ; *e; ++e) {
    const std::string inherited(*e);
    // The name keeps its '=', so that a given "DISPLAY=" replaces DISPLAY but not a longer name
    // that merely begins the same way.
    const std::string name = inherited.substr(0, inherited.find('=') + 1);
    const bool replaced =
        std::any_of(env.begin(), env.end(), [&](const std::string& v) { return v.rfind(name, 0) == 0; });
    if (!replaced) environment.push_back(inherited);
  }
  std::vector<char*> cenv;
  for (auto& e : environment) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (!errors.empty())
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  // posix_spawn returns the error number itself, and takes the path as given without searching
  // PATH.
  const int spawned = posix_spawn(&pid_, SUMFALL_PATH, &files, nullptr, cargs.data(), cenv.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) throw std::runtime_error("cannot start " SUMFALL_PATH);
}

// A game not yet collected, for instance after a failed assertion left the test early, is killed
// and reaped so that it does not outlive the test.
Game::~Game() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// Polls without blocking so that the deadline can be kept. Call it while the child is still
// uncollected, as it clears pid_ on the way out.
int Game::Wait(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once collected, the id may be given to another process; clearing it keeps the destructor
      // from killing that one.
      pid_ = -1;
      // Death by a signal is reported the way shells do: SIGSEGV, number 11, gives 139.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // SIGKILL cannot be caught or ignored, so the wait that follows can block without a time limit.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return -1;
}

int Game::Stop(double seconds) {
  if (pid_ > 0) kill(pid_, SIGTERM);
  return Wait(seconds);
}

// Unlike TempDir, this does not empty the folder, so pictures from earlier runs stay until one of
// the same name replaces them.
std::filesystem::path ScreensFolder(const std::string& name) {
  const auto dir = std::filesystem::path(SUMFALL_PATH).parent_path() / name;
  std::filesystem::create_directories(dir);
  return dir;
}

// True at the first look that sees it: a second look could catch an animation in a frame that
// does not, and call a screen that was there missing.
bool WaitFor(const std::function<bool()>& seen) {
  // The limit counts looks, not time: up to 151 of them with a tenth of a second after each, and
  // whatever `seen` itself takes comes on top.
  for (int tries = 0; tries <= 150; ++tries) {
    if (seen()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The command goes through the shell, so pipes, quotes and redirections work. Its exit status is
// dropped, and stderr is returned only if the command redirects it.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  pclose(pipe);
  return out;
}

std::string FindWindow(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // The anchors demand the exact title. The line end is stripped below because the id is pasted
    // into later shell commands, where a newline would cut them in two.
    std::string id = Run("xdotool search --onlyvisible --name '^Sumfall$' 2>/dev/null | head -n 1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (!id.empty()) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

namespace {
// Moves and acts in a single xdotool call, so the button acts right after the move; an empty
// `then` only moves.
void Pointer(const std::string& window, int x, int y, const char* then) {
  Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " " +
      then);
}
}  // namespace

void MouseDown(const std::string& window, int x, int y) { Pointer(window, x, y, "mousedown 1"); }
void MouseMove(const std::string& window, int x, int y) { Pointer(window, x, y, ""); }
void MouseUp(const std::string& window, int x, int y) { Pointer(window, x, y, "mouseup 1"); }
void Click(const std::string& window, int x, int y) { Pointer(window, x, y, "click 1"); }

void PressKey(const std::string& window, const std::string& key) {
  Run("xdotool key --window " + window + " " + key);
}

// The id must be a decimal number as FindWindow returns it; std::stoul throws on an empty one.
std::optional<Area> WindowArea(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  // The inside of the window: a window manager's frame around it would shift what xdotool reports.
  const Window id = std::stoul(window);
  XWindowAttributes attributes{};
  Window child = 0;
  std::optional<Area> area;
  Area found;
  // The position in the attributes is relative to the parent window, so the window's own corner
  // (0,0) is translated to the root window instead.
  if (XGetWindowAttributes(display, id, &attributes) &&
      XTranslateCoordinates(display, id, XDefaultRootWindow(display), 0, 0, &found.x, &found.y, &child)) {
    found.width = attributes.width;
    found.height = attributes.height;
    area = found;
  }
  XCloseDisplay(display);
  return area;
}

std::ostream& operator<<(std::ostream& out, const Area& area) {
  return out << area.width << "x" << area.height << " at " << area.x << "," << area.y;
}

std::vector<Text> ReadTexts(const std::filesystem::path& report) {
  std::vector<Text> out;
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    Text t;
    if (!(fields >> kind) || kind != "label") continue;
    fields >> t.path >> t.x >> t.y >> t.w >> t.h;
    std::getline(fields, t.text);
    // The text is the rest of the line, leading space included. When a number is missing or
    // nothing follows the numbers, getline fails and leaves the text empty, and the line is
    // dropped.
    if (fields || !t.text.empty()) out.push_back(t);
  }
  return out;
}

std::vector<std::string> Overlapping(const std::vector<Text>& texts, float screenHeight) {
  // The bar's height scales with the screen: 290 at a height of 1920, 145 at 960.
  const float barBottom = screenHeight * 290 / 1920;
  const auto seen = [&](const Text& t) {
    if (t.y + t.h <= 0 || t.y >= screenHeight) return false;
    const bool world = t.path.find("/BlocksPos/") != std::string::npos ||
                       t.path.find("/EquationBlockPos/") != std::string::npos;
    return !(world && t.y + t.h / 2 < barBottom);
  };
  std::vector<std::string> found;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Text &a = texts[i], &b = texts[j];
      if (!seen(a) || !seen(b)) continue;
      // The comparisons are strict, so texts that only touch at an edge do not count; j starts
      // after i, so a pair is reported once.
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
        found.push_back(a.path + " \"" + a.text + "\" over " + b.path + " \"" + b.text + "\"");
    }
  }
  return found;
}

std::vector<std::string> HudOverPlay(const std::filesystem::path& report) {
  struct Part {
    std::string what;
    float x, y, w, h;
  };
  std::vector<Part> hud, play;
  float bandBottom = 0;
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string kind, name;
    Part p;
    if (!(f >> kind)) continue;
    if (kind == "hud") {
      // The band is applied only after the whole report is read, so this line may come anywhere in
      // it. Without one the bottom stays 0.
      if (f >> p.x >> p.y >> p.w >> p.h) bandBottom = p.y + p.h;
    } else if (kind == "chip") {
      if (f >> p.x >> p.y >> p.w >> p.h) hud.push_back({"the coin counter", p.x, p.y, p.w, p.h});
    } else if (kind == "bar") {
      float fill;
      // The fill is read only to get past it to the rectangle.
      if (f >> name >> fill >> p.x >> p.y >> p.w >> p.h)
        hud.push_back({"the " + name + " bar", p.x, p.y, p.w, p.h});
    } else if (kind == "label") {
      // The score's pop-up is a moment's burst that picks its own free height as it starts.
      if (f >> name >> p.x >> p.y >> p.w >> p.h && name.starts_with("Canvas/HUD/") &&
          name != "Canvas/HUD/ScorePopup")
        hud.push_back({name, p.x, p.y, p.w, p.h});
    } else if (kind == "box" || kind == "banner" || kind == "letter" || kind == "pickup") {
      if (f >> name >> p.x >> p.y >> p.w >> p.h) play.push_back({kind + " " + name, p.x, p.y, p.w, p.h});
    } else if (kind == "boss") {
      float health;
      Part body;
      // The body's rectangle and the health are read to reach the bar's own; the body is not
      // checked, so the HUD may cover it.
      if (f >> name >> body.x >> body.y >> body.w >> body.h >> health >> p.x >> p.y >> p.w >> p.h)
        play.push_back({"the health bar of " + name, p.x, p.y, p.w, p.h});
    }
  }
  std::vector<std::string> found;
  for (Part world : play) {
    // What passes under the band cannot be seen, and so is not hidden by what the band holds.
    const float bottom = world.y + world.h;
    // With the band ending at 145, a box at 120 with height 60 is cut to 145 with height 35, while
    // one at 60 ends at 120, gets a height of -25 and is skipped.
    world.y = std::max(world.y, bandBottom);
    world.h = bottom - world.y;
    if (world.h <= 0) continue;
    for (const Part& over : hud) {
      if (over.x < world.x + world.w && world.x < over.x + over.w && over.y < world.y + world.h &&
          world.y < over.y + over.h)
        found.push_back(over.what + " over " + world.what);
    }
  }
  return found;
}

std::map<std::string, ButtonLine> ReadButtons(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::map<std::string, ButtonLine> buttons;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string kind, path;
    ButtonLine b;
    if (!(f >> kind) || kind != "button") continue;
    // A later line for the same path replaces the earlier one.
    if (f >> path >> b.x >> b.y >> b.w >> b.h >> b.state) buttons[path] = b;
  }
  return buttons;
}

// The process id keeps test programs running side by side apart. Asking for the same name again
// within one process wipes what the first call's folder held.
std::filesystem::path TempDir(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("sumfall-e2e-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace e2e
