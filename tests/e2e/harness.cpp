#include "e2e/harness.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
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

extern char** environ;

namespace e2e {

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
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) {
      image.pixels_.push_back({row[x * 3] / 255.0f, row[x * 3 + 1] / 255.0f, row[x * 3 + 2] / 255.0f});
    }
  }
  SDL_FreeSurface(rgb);
  return image;
}

Pixel Image::At(int x, int y) const {
  return pixels_.at(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x));
}

int Image::CountNear(int x, int y, int w, int h, Pixel c, float tolerance) const {
  int n = 0;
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
    if (fields) out.push_back(r);
  }
  return out;
}

Game::Game(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv{SUMFALL_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  // The given variables replace the inherited ones of the same name.
  std::vector<std::string> environment(env.begin(), env.end());
  for (char** e = environ; *e; ++e) {
    const std::string inherited(*e);
    const std::string name = inherited.substr(0, inherited.find('=') + 1);
    const bool replaced =
        std::any_of(env.begin(), env.end(), [&](const std::string& v) { return v.rfind(name, 0) == 0; });
    if (!replaced) environment.push_back(inherited);
  }
  std::vector<char*> cenv;
  for (auto& e : environment) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  if (posix_spawn(&pid_, SUMFALL_PATH, nullptr, nullptr, cargs.data(), cenv.data()) != 0) {
    throw std::runtime_error("cannot start " SUMFALL_PATH);
  }
}

Game::~Game() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int Game::Wait(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return -1;
}

int Game::Stop(double seconds) {
  if (pid_ > 0) kill(pid_, SIGTERM);
  return Wait(seconds);
}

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
    std::string id = Run("xdotool search --onlyvisible --name '^Sumfall$' 2>/dev/null | head -n 1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (!id.empty()) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

namespace {
void Pointer(const std::string& window, int x, int y, const char* then) {
  Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " " +
      then);
}
}  // namespace

void MouseDown(const std::string& window, int x, int y) { Pointer(window, x, y, "mousedown 1"); }
void MouseMove(const std::string& window, int x, int y) { Pointer(window, x, y, ""); }
void MouseUp(const std::string& window, int x, int y) { Pointer(window, x, y, "mouseup 1"); }
void Click(const std::string& window, int x, int y) { Pointer(window, x, y, "click 1"); }

std::filesystem::path TempDir(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("sumfall-e2e-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace e2e
