// The game in a browser page. The page's own script (saves.js) has mounted the saves and loaded them
// from IndexedDB before this runs; from here on the browser calls one frame per display refresh.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/BotRuns.h"
#include "app/FreshSeed.h"
#include "app/Options.h"
#include "app/SceneReport.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_url.h"
#include "platform/services/ads.h"
#include "platform/services/games.h"
#include "platform/stores/prefs.h"
#include "platform/web/page_run_state.h"
#include "platform/web/web_share.h"
#include "run/RunState.h"
#include "setup/Scenes.h"

namespace {

constexpr const char* kSavesDir = "/saves";        // the IndexedDB mount made by saves.js
constexpr const char* kCacheDir = "/tmp/sumfall";  // made again when needed: kept out of the saves
constexpr const char* kAssetsDir = "/assets";
constexpr float kFixedFrameTime = 1.0f / 60.0f;

// Everything the page's frames share. It lives until the page goes: the browser's main loop never
// returns to main().
struct WebGame {
  std::unique_ptr<SdlBackend> sdl;
  std::unique_ptr<BotRuns> bot;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  uint64_t frame = 0;
  bool fixedFrames = false;
  bool firstFrameShown = false;
  int drawingLosses = 0, drawingReturns = 0;  // as far as the frames have followed them
};

WebGame* gGame = nullptr;

// What the desktop build's command line can ask for that a page cannot: each is named once and ignored.
void SayWhatIsDesktopOnly(const Options& o) {
  std::vector<std::string> ignored;
  if (o.headless) ignored.emplace_back("--headless");
  if (o.dataDir) ignored.emplace_back("--data-dir");
  if (o.frames) ignored.emplace_back("--frames");
  if (o.windowWidth != Options{}.windowWidth || o.windowHeight != Options{}.windowHeight)
    ignored.emplace_back("--window");
  if (o.screenshot) ignored.emplace_back("--screenshot");
  if (o.record) ignored.emplace_back("--record");
  if (o.replay) ignored.emplace_back("--replay");
  if (o.report) ignored.emplace_back("--report");
  if (!o.vsync) ignored.emplace_back("--no-vsync");
  if (o.stats) ignored.emplace_back("--stats");
  if (o.stage) ignored.emplace_back("--stage");
  if (o.leaderboard) ignored.emplace_back("--leaderboard");
  if (o.deliverReminders || o.installReminders || o.uninstallReminders) ignored.emplace_back("--*-reminders");
  for (const std::string& option : ignored)
    Debug::Log(option + " is a desktop option: the browser build ignores it");
  Debug::Log(
      "Reminders and the shared leaderboard are desktop features: in the browser no reminder is shown and "
      "scores stay on this browser's own leaderboard");
}

// A page has no terminal: what stops the game is said on the page too, in place of its loading bar.
// clang-format off
EM_JS(void, ShowStopOnPage, (const char* why), {
  if (Module.onAbort) Module.onAbort(UTF8ToString(why));
});
// clang-format on

// Whether this page owns the saves (saves.js asks the browser before main runs): another tab of the
// game may have them.
bool OwnsSaves() {
  return EM_ASM_INT({ return Module.sumfallOwnsSaves && Module.sumfallOwnsSaves() ? 1 : 0; }) != 0;
}

int Stop(int status, const std::string& why) {
  std::cerr << "sumfall: " << why << '\n';
  ShowStopOnPage(why.c_str());
  return status;
}

void TellPageFirstFrame() {
  const int ms = static_cast<int>(emscripten_get_now());
  Debug::Log("First frame drawn " + std::to_string(ms) + " ms after navigation");
  EM_ASM({
    if (Module.onFirstFrame) Module.onFirstFrame();
  });
}

// The browser can take the canvas's WebGL context away (a phone short of memory) and give it back
// later; drawing.js counts both. A picture that cannot be made again is replaced by the page's offer
// to reload.
void FollowDrawingContext(WebGame& g) {
  const int losses = EM_ASM_INT({ return Module.sumfallDrawing ? Module.sumfallDrawing.losses : 0; });
  const int returns = EM_ASM_INT({ return Module.sumfallDrawing ? Module.sumfallDrawing.returns : 0; });
  const bool away = EM_ASM_INT({ return Module.sumfallDrawing && Module.sumfallDrawing.lost ? 1 : 0; }) != 0;
  if (losses > g.drawingLosses) {
    g.drawingLosses = losses;
    g.sdl->DrawingLost();
  }
  if (returns > g.drawingReturns && !away) {
    g.drawingReturns = returns;
    std::string error;
    if (!g.sdl->RestoreDrawing(error)) {
      EM_ASM({
        if (Module.sumfallOfferReload) Module.sumfallOfferReload();
      });
    }
  }
}

void Frame() {
  WebGame& g = *gGame;
  FollowDrawingContext(g);
  const auto now = std::chrono::steady_clock::now();
  const float real = std::chrono::duration<float>(now - g.last).count();
  g.last = now;
  const float frameTime = g.fixedFrames ? kFixedFrameTime : real;
  if (g.bot) g.bot->BeforeFrame(g.frame, frameTime);
  FrameLoop::RunFrame(frameTime, g.sdl.get());
  if (g.bot) {
    g.bot->AfterFrame(g.frame);
    // The page stays open after the bot's last run: it hands the game back to the player.
    if (g.bot->Done()) {
      g.bot->Finish(g.frame + 1, std::cout);
      g.bot.reset();
      g.fixedFrames = false;
    }
  }
  if (const Scene* scene = SceneManager::GetActiveScene()) TellPageRunState(RunStateName(RunStateOf(*scene)));
  if (!g.firstFrameShown && g.sdl->lastFrameStats().presented) {
    g.firstFrameShown = true;
    TellPageFirstFrame();
  }
  ++g.frame;
}

// A shared link carries keys of its own (fbclid, utm_source, ...) that the page passed on as options:
// they are left out, in one line, so that the link still opens the game.
std::vector<std::string> OptionsOfTheAddress(const std::vector<std::string>& args) {
  std::vector<std::string> ignored;
  std::vector<std::string> kept = WithoutUnknownOptions(args, ignored);
  if (ignored.empty()) return kept;
  std::string names;
  for (const std::string& name : ignored) names += (names.empty() ? "" : ", ") + name.substr(2);
  Debug::Log("Ignored " + names + " in the page's address: not options of the game");
  return kept;
}

}  // namespace

// The page's window into the game for its tests: what is on screen, written to a file of the page's
// memory as `--report` writes it on the desktop. Returns 1 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int sumfall_write_report(const char* path) {
  Scene* scene = SceneManager::GetActiveScene();
  return scene && path && WriteSceneReport(*scene, path) ? 1 : 0;
}

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions(OptionsOfTheAddress({argv + 1, argv + argc}), error);
  if (!options) return Stop(2, error);
  SayWhatIsDesktopOnly(*options);
  Paths::SetDataDir(kSavesDir);
  Paths::SetCacheDir(kCacheDir);
  Paths::SetAssetsDir(kAssetsDir);
  const uint32_t seed = options->seed ? *options->seed : FreshSeed();
  Random::InitState(seed);
  Debug::Log("Random seed: " + std::to_string(seed));
  RewardedVideo::Shared().SetFill(options->ads.value_or(VideoFill::House));

  GameServicesSettings services;
  services.localBoardFile = Paths::DataDir() / "leaderboard.sqlite3";
  services.playerName = options->playerName.value_or("");
  GameServices::Open(services);
  // As on the desktop when another copy has the data folder: this one plays without keeping anything,
  // rather than writing over the other's results from its own stale totals.
  const bool keepsSaves = OwnsSaves();
  if (keepsSaves) {
    PlayerPrefs::Open(Paths::DataDir() / "prefs.sqlite3");
  } else {
    Debug::Log("Sumfall is open in another tab of this browser: this one plays without saving");
    PlayerPrefs::OpenInMemory();
  }

  auto* game = new WebGame();
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  SdlOptions sdl;
  sdl.width = cssWidth > 0 ? static_cast<int>(cssWidth) : 540;
  sdl.height = cssHeight > 0 ? static_cast<int>(cssHeight) : 960;
  // The browser paces frames to the display itself.
  sdl.vsync = false;
  sdl.capFrameRate = false;
  sdl.keepFrames = !options->drawWhole;
  game->sdl = SdlBackend::Create(sdl, error);
  if (!game->sdl) return Stop(1, error);
  InstallWebShareSheet();
  InstallSdlUrlOpener();
  // The browser build catches no exceptions: one thrown while a scene is built escapes to the page,
  // which stops the game with a line of its own.
  RegisterScenes(keepsSaves);
  const std::string first = options->scene.value_or(kMainMenu);
  if (!SceneManager::IsRegistered(first)) return Stop(2, "there is no scene " + first);
  SceneManager::Open(first);
  if (options->autoplay) {
    const bool inGame = SceneManager::GetActiveScene()->name() == kMainGame;
    game->bot = std::make_unique<BotRuns>(seed, inGame, options->runs.value_or(0), options->missAtRow,
                                          options->reactionMs);
    game->fixedFrames = true;  // a seeded bot plays the same run on every machine
  }
  gGame = game;
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
