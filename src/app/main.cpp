#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/loop.h"
#include "platform/paths.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "setup/Scenes.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnSignal(int) { gInterrupted = 1; }

constexpr float kFixedFrameTime = 1.0f / 60.0f;

void OpenDataFolder() {
  const auto dir = Paths::DataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  Debug::OpenFile(dir / "sumfall.log");
  PlayerPrefs::Open(dir / "prefs.sqlite3");
}

int RunHeadless(const Options& options) {
  HeadlessBackend backend;
  for (long frame = 0; !gInterrupted && (!options.frames || frame < *options.frames); ++frame) {
    FrameLoop::RunFrame(kFixedFrameTime, &backend);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "sumfall: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  if (!options->headless) {
    std::cerr << "sumfall: this build has no window yet; run it with --headless\n";
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  if (options->dataDir) Paths::SetDataDir(*options->dataDir);
  OpenDataFolder();
  const uint32_t seed = options->seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  Random::InitState(seed);
  Debug::Log("Random seed: " + std::to_string(seed));

  try {
    RegisterScenes();
    SceneManager::Open(kMainGame);
  } catch (const std::exception& e) {
    std::cerr << "sumfall: cannot build the game: " << e.what() << '\n';
    return 1;
  }
  const int status = RunHeadless(*options);
  SceneManager::Close();
  PlayerPrefs::Close();
  return status;
}
