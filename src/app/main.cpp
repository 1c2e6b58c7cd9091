#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>

#include "app/BotRuns.h"
#include "app/FreshSeed.h"
#include "app/Options.h"
#include "app/ReminderCommands.h"
#include "app/RunStats.h"
#include "app/SceneReport.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/replay.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/headless/headless_backend.h"
#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_share.h"
#include "platform/sdl/sdl_url.h"
#include "platform/services/ads.h"
#include "platform/services/games.h"
#include "platform/services/notify.h"
#include "platform/stores/folder_lock.h"
#include "platform/stores/prefs.h"
#include "setup/Scenes.h"
#include "setup/Stages.h"

namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// Run looks at it between frames, so an interrupted run still finishes its recording and report
// and closes the saves.
volatile std::sig_atomic_t gInterrupted = 0;

void OnSignal(int) { gInterrupted = 1; }

// Game time for one fixed frame, however long it really took: 600 frames are ten seconds of play.
constexpr float kFixedFrameTime = 1.0f / 60.0f;

void OpenLog() {
  const auto dir = Paths::DataDir();
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  Debug::OpenFile(dir / "sumfall.log");
}

struct Saves {
  std::unique_ptr<FolderLock> lock;
  bool heldByAnotherCopy = false;
};

// The saves are this copy's alone: a second copy on the same folder plays without keeping anything,
// rather than writing over the first one's results from its own stale totals.
Saves OpenSaves() {
  const auto dir = Paths::DataDir();
  if (dir.empty()) {
    PlayerPrefs::OpenInMemory();
    return {};
  }
  FolderLock::Outcome outcome = FolderLock::Outcome::Unlocked;
  Saves saves{FolderLock::Take(dir, outcome)};
  if (outcome == FolderLock::Outcome::Taken) {
    std::cerr << "sumfall: another copy of Sumfall is using " << dir.string()
              << "; this one plays without saving\n";
    PlayerPrefs::OpenInMemory();
    saves.heldByAnotherCopy = true;
  } else {
    PlayerPrefs::Open(dir / "prefs.sqlite3");
  }
  return saves;
}

// The leaderboard's settings: the command line, else the environment, else the local board.
std::optional<GameServicesSettings> ServicesSettings(const Options& o, std::string& error) {
  GameServicesSettings settings;
  // With no data folder the board lives in a file SQLite removes when it closes.
  if (const auto dir = Paths::DataDir(); !dir.empty()) settings.localBoardFile = dir / "leaderboard.sqlite3";
  const char* address = std::getenv("SUMFALL_LEADERBOARD");
  if (o.leaderboard || (address && *address)) {
    settings.server = ParseServerAddress(o.leaderboard ? *o.leaderboard : address, error);
    if (!settings.server) {
      error = (o.leaderboard ? "--leaderboard: " : "SUMFALL_LEADERBOARD: ") + error;
      return std::nullopt;
    }
  }
  const char* name = std::getenv("SUMFALL_PLAYER_NAME");
  settings.playerName = o.playerName ? *o.playerName : name ? name : "";
  if (!settings.playerName.empty() && !IsValidPlayerName(settings.playerName)) {
    error =
        "SUMFALL_PLAYER_NAME needs " + std::string(kPlayerNameRule) + ", not \"" + settings.playerName + "\"";
    return std::nullopt;
  }
  return settings;
}

// The game cannot end the ordinary way once its display is gone: the services' last answers, the
// reminders' thread and the values still waiting for the disk are seen to here.
void CloseWithoutDisplay() {
  GameServices::Close();
  LocalNotifications::Close();
  PlayerPrefs::Close();
}

// Owns the one backend that was opened, headless or sdl. The plain pointer refers to that same
// object, so the loop need not ask which it is; code that needs drawing tests sdl instead.
struct Session {
  std::unique_ptr<HeadlessBackend> headless;
  std::unique_ptr<SdlBackend> sdl;
  Backend* backend = nullptr;
};

// No window for --headless, unless a picture is wanted: then drawing goes to memory.
bool OpenBackend(const Options& o, Session& session, std::string& error) {
  if (o.headless && !o.screenshot) {
    session.headless = std::make_unique<HeadlessBackend>();
    Screen::SetSize(o.windowWidth, o.windowHeight);
    session.backend = session.headless.get();
    return true;
  }
  SdlOptions sdl;
  sdl.offscreen = o.headless;
  sdl.width = o.windowWidth;
  sdl.height = o.windowHeight;
  sdl.vsync = o.vsync;
  sdl.capFrameRate = o.vsync && !o.headless;  // off screen nobody watches: run flat out
  sdl.audio = !o.headless;
  sdl.keepFrames = !o.drawWhole;
  sdl.onDisplayLost = CloseWithoutDisplay;
  session.sdl = SdlBackend::Create(sdl, error);
  if (!session.sdl) return false;
  InstallSdlShareSheet();
  InstallSdlUrlOpener();
  session.backend = session.sdl.get();
  return true;
}

// Rewarded videos come from the command line's choice, else SUMFALL_ADS, else the house.
void ChooseVideoFill(const Options& o) {
  std::optional<VideoFill> fill = o.ads;
  const char* named = std::getenv("SUMFALL_ADS");
  // The variable counts only when the option was not given. An unknown name is reported and leaves
  // the choice empty, which falls back to the house below.
  if (!fill && named) {
    fill = VideoFillNamed(named);
    if (!fill) std::cerr << "sumfall: SUMFALL_ADS is none or house, not " << named << "; the house fills\n";
  }
  RewardedVideo::Shared().SetFill(fill.value_or(VideoFill::House));
  Debug::Log(fill == VideoFill::None ? "Rewarded videos: no fill" : "Rewarded videos: house fill");
}

// report.txt after 60 frames: report-60.txt, beside it.
std::filesystem::path EveryReport(const std::filesystem::path& report, uint64_t frames) {
  std::filesystem::path file = report;
  file.replace_filename(report.stem().string() + "-" + std::to_string(frames) + report.extension().string());
  return file;
}

void RefuseBuild(const std::exception& e) {
  std::cerr << "sumfall: cannot build the game: " << e.what() << '\n';
}

int Run(const Options& o, Session& session, const std::optional<InputReplay>& replaySource, RunStats& stats,
        BotRuns* bot) {
  std::optional<InputReplay> replay = replaySource;
  InputRecorder recorder;
  if (o.record && !recorder.Open(*o.record)) {
    std::cerr << "sumfall: cannot write the recording " << *o.record << '\n';
    return 1;
  }
  // Fixed frames make a seeded run repeat exactly; a player gets the real clock.
  const bool fixed = o.frames || o.replay || o.autoplay || !session.sdl;
  auto last = std::chrono::steady_clock::now();
  float lastFrameTime = 0;  // what the frame before this one was given
  uint64_t frame = 0;
  for (; !gInterrupted && !session.backend->quitRequested(); ++frame) {
    if (o.frames && frame >= static_cast<uint64_t>(*o.frames)) break;
    if (bot && bot->Done()) break;
    if (replay) replay->QueueFrame(frame, Screen::width(), Screen::height());
    if (bot) bot->BeforeFrame(frame, lastFrameTime);
    const auto now = std::chrono::steady_clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    lastFrameTime = fixed ? kFixedFrameTime : real;
    bool staged = true;
    try {
      FrameLoop::RunFrame(lastFrameTime, session.backend);
      if (o.stage && frame == 0) staged = SetUpStage(*SceneManager::GetActiveScene(), *o.stage);
    } catch (const std::exception& e) {
      // Only setup throws: a scene opened from another (the game from PLAY) is built in a frame, and a
      // template is built whenever the game makes one.
      RefuseBuild(e);
      return 1;
    }
    if (!staged) {
      std::cerr << "sumfall: the stage " << *o.stage << " needs the game scene\n";
      return 1;
    }
    if (o.reportEvery && (frame + 1) % static_cast<uint64_t>(*o.reportEvery) == 0) {
      const std::filesystem::path file = EveryReport(*o.report, frame + 1);
      if (!WriteSceneReport(*SceneManager::GetActiveScene(), file)) {
        std::cerr << "sumfall: cannot write the report " << file.string() << '\n';
        return 1;
      }
    }
    if (o.record) recorder.RecordFrame(frame, Screen::width(), Screen::height());
    if (session.sdl) stats.FrameDrawn(session.sdl->lastFrameStats());
    if (bot) bot->AfterFrame(frame);
  }
  if (bot) bot->Finish(frame, std::cout);
  if (o.record && !recorder.Finish()) {
    std::cerr << "sumfall: cannot write the recording " << *o.record << '\n';
    return 1;
  }
  if (o.report && !WriteSceneReport(*SceneManager::GetActiveScene(), *o.report)) {
    std::cerr << "sumfall: cannot write the report " << *o.report << '\n';
    return 1;
  }
  if (o.screenshot && !(session.sdl && session.sdl->SaveScreenshot(*o.screenshot))) {
    std::cerr << "sumfall: cannot write the screenshot " << *o.screenshot << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures pass through large buffers on their way into textures, some on threads of their own:
  // buffers that big always go back to the system when freed, rather than lingering in the heap
  // once a larger one has raised the bar for what goes back.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  RunStats stats;
  std::string error;
  const auto options = ParseOptions({argv + 1, argv + argc}, error, StageNames());
  if (!options) {
    std::cerr << "sumfall: " << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << UsageText(StageNames());
    return 0;
  }
  std::optional<InputReplay> replay;
  if (options->replay) {
    replay = InputReplay::Load(*options->replay, error);
    if (!replay) {
      std::cerr << "sumfall: bad replay " << error << '\n';
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // A write to a connection that has gone (the X server's, a leaderboard's) fails as an error the
  // game handles; the signal would end it with nothing saved.
  std::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails like one to a full disk, which the saves already survive.
  std::signal(SIGXFSZ, SIG_IGN);

  if (options->dataDir) Paths::SetDataDir(*options->dataDir);
  if (options->installReminders) return InstallReminders(options->dataDir);
  if (options->uninstallReminders) return UninstallReminders();
  // The timer's delivery uses no leaderboard: a bad setting of it must not stop the reminders.
  if (options->deliverReminders) {
    OpenLog();
    return DeliverReminders();
  }
  const auto services = ServicesSettings(*options, error);
  if (!services) {
    std::cerr << "sumfall: " << error << '\n';
    return 2;
  }
  if (Paths::DataDir().empty()) std::cerr << "sumfall: " << kNoHomeFolder << "; playing without saving\n";
  OpenLog();
  const ReminderDelivery reminders;
  // The saves open while the window comes up: a new save's first writes wait on the disk.
  std::future<Saves> opening = std::async(std::launch::async, OpenSaves);
  const uint32_t seed = options->seed ? *options->seed : FreshSeed();
  Random::InitState(seed);
  Debug::Log("Random seed: " + std::to_string(seed));
  ChooseVideoFill(*options);

  GameServices::Open(*services);
  Session session;
  const bool opened = OpenBackend(*options, session, error);
  const Saves saves = opening.get();
  if (!opened) {
    std::cerr << "sumfall: " << error << '\n';
    return 1;
  }
  try {
    RegisterScenes(!saves.heldByAnotherCopy);
    // A stage is a moment of play: it needs the game scene.
    const std::string first = options->scene.value_or(options->stage ? kMainGame : kMainMenu);
    if (!SceneManager::IsRegistered(first)) {
      std::cerr << "sumfall: there is no scene " << first << " (there are " << kMainMenu << " and "
                << kMainGame << ")\n";
      return 2;
    }
    SceneManager::Open(first);
  } catch (const std::exception& e) {
    RefuseBuild(e);
    return 1;
  }
  std::unique_ptr<BotRuns> bot;
  if (options->autoplay) {
    const bool inGame = SceneManager::GetActiveScene()->name() == kMainGame;
    bot = std::make_unique<BotRuns>(seed, inGame, options->runs.value_or(0), options->missAtRow,
                                    options->reactionMs);
  }
  const int status = Run(*options, session, replay, stats, bot.get());
  bot.reset();
  SceneManager::Close();
  GameServices::Close();
  PlayerPrefs::Close();
  if (options->stats) stats.Print(std::cout);
  return status;
}
