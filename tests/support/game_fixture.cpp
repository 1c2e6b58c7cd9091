/*
 * Puts the engine's process-wide state back to known values before a test, then lets the test step
 * frames by hand, queue touches, read the debug log and set up pieces of the real game. Touch
 * helpers only queue an event, so a frame must run before it has an effect. The game helpers look
 * objects up in the active scene, so OpenGame has to come before them.
 */
#include "support/game_fixture.h"

#include <algorithm>

#include "gates/Blocks.h"
#include "hazards/ObstacleRespawner.h"
#include "menu/UIManager.h"
#include "platform/core/audio.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/main_thread.h"
#include "platform/core/physics.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/core/ui.h"
#include "platform/os/clock.h"
#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/services/ads.h"
#include "platform/services/games.h"
#include "platform/services/notify.h"
#include "platform/stores/prefs.h"
#include "run/Manager.h"
#include "services/GpgsScript.h"
#include "setup/Scenes.h"
#include "ship/PlayerDistanceScoreCalcul.h"

void EngineTest::SetUp() {
  Time::Reset();
  Input::Reset();
  UI::Reset();
  MainThread::DiscardPosted();
  RewardedVideo::Shared().Reset();
  // A fixed seed gives each test the same random sequence, whichever tests ran before it.
  Random::InitState(1234);
  Clock::UseVirtual(1'767'225'600);  // 2026-01-01 00:00 UTC
  Debug::SetEcho(false);
  Debug::StartCapture();
  PlayerPrefs::OpenInMemory();
  LocalNotifications::OpenInMemory();
  Paths::SetAssetsDir(SUMFALL_SOURCE_ASSETS_DIR);
  // The screen of a fresh process, whatever size a window of an earlier test gave it.
  Screen::SetSize(1080, 1920);
  Screen::SetOrigin({});
  Audio::TakePlayed();  // what earlier tests played
  // The class-wide values of a fresh process.
  Manager::speed = 2.5f;
  Manager::isGameStarted = false;
  UIManager::isMusicOn = false;
  UIManager::isSfxOn = false;
  UIManager::refScreenSize = {0, 0};
  UIManager::reachedLevel = 1;
  ObstacleRespawner::partsCountToEnable = 1;
  GpgsScript::isConnected = false;
  GpgsScript::isOnAppLaunch = true;
  GameServices::SetViewPresenter({});
}

void EngineTest::TearDown() {
  SceneManager::Close();
  GameServices::Close();
  PlayerPrefs::Close();
  Clock::UseSystem();
}

// Drains new lines into `logged_` first, so the count covers the whole test so far, including
// lines an earlier Logged() handed out. Only whole-line matches count.
int EngineTest::TimesLogged(const std::string& line) {
  Logged();
  return static_cast<int>(std::count(logged_.begin(), logged_.end(), line));
}

Scene& EngineTest::OpenScene(std::function<void(Scene&)> build) {
  // `build` is captured by value because the registered function outlives this call; the check
  // inside matters because calling an empty std::function throws.
  SceneManager::Register("Test", 99, [build](Scene& s) {
    if (build) build(s);
  });
  return SceneManager::Open("Test");
}

void EngineTest::RunFrames(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(frameTime, nullptr);
}

void EngineTest::RunSeconds(float seconds, float frameTime) {
  // Adding 0.5 rounds to the nearest frame, so a quotient such as 59.9999 still gives 60 frames;
  // less than half a frame's time runs none.
  RunFrames(static_cast<int>(seconds / frameTime + 0.5f), frameTime);
}

// WasLogged and TimesLogged call this too, so lines they have drained are not returned by a later
// Logged().
std::vector<std::string> EngineTest::Logged() {
  auto lines = Debug::TakeCaptured();
  logged_.insert(logged_.end(), lines.begin(), lines.end());
  return lines;
}

bool EngineTest::WasLogged(const std::string& line) {
  Logged();
  return std::find(logged_.begin(), logged_.end(), line) != logged_.end();
}

void EngineTest::Press(Vector2 screen, int finger) { Input::Queue(finger, PointerEvent::Down, screen); }

void EngineTest::MoveTo(Vector2 screen, int finger) { Input::Queue(finger, PointerEvent::Move, screen); }

void EngineTest::Release(Vector2 screen, int finger) { Input::Queue(finger, PointerEvent::Up, screen); }

Scene& GameTest::OpenGame() {
  RegisterScenes();
  return SceneManager::Open(kMainGame);
}

Vector2 GameTest::ScreenOf(Vector2 world) {
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Height sets the scale on both axes: on a 1080 x 1920 screen a unit is 192 pixels, so world (1,
  // -0.5) lands at (732, 864).
  const float perUnit = h / 10;
  return {w / 2 + world.x * perUnit, h / 2 + world.y * perUnit};
}

GameObject& GameTest::PlaceShip(Vector2 world) {
  Press(ScreenOf(world - Vector2{0, 0.5f}));
  RunFrames(1);
  GameObject* placed = ship();
  if (!placed) throw std::runtime_error("the ship was not placed");
  return *placed;
}

// Continues the touch PlaceShip left down, with the same half-unit offset.
void GameTest::DragShipTo(Vector2 world) {
  MoveTo(ScreenOf(world - Vector2{0, 0.5f}));
  RunFrames(1);
}

GameObject* GameTest::ship() { return SceneManager::GetActiveScene()->FindWithTag("Player"); }

GameObject& GameTest::MakeGate(int boxes) {
  Manager& m = manager();
  m.blockslength = boxes;
  m.GenerateColor();
  m.GenerateBlock();
  return *m.newBlock;
}

float GameTest::BoxCentreX(int index) {
  const Manager& m = manager();
  const Blocks& row = *m.newBlock->GetComponent<Blocks>();
  const int n = row.blocksNum;
  const float pitch = static_cast<float>(row.cellSize + Blocks::paddingLettreBlock / n) * 10 / 1920;
  return (static_cast<float>(index) - static_cast<float>(n - 1) / 2) * pitch;
}

void GameTest::HoldGeneration() {
  // Stops every routine of the Manager, not just those that make gates.
  manager().StopAllRoutines();
  manager().genAllFunctionCalled = true;
}

void GameTest::HoldDistanceScore() {
  if (auto* meter = SceneManager::GetActiveScene()->FindObjectOfType<PlayerDistanceScoreCalcul>())
    meter->SetEnabled(false);
}

GameObject& GameTest::MakeThing(const char* tag, Vector2 world, float size) {
  Scene& scene = *SceneManager::GetActiveScene();
  GameObject& o = scene.CreateObject(tag);
  o.tag = tag;
  o.transform().SetPosition(world);
  o.AddComponent<BoxCollider2D>().size = {size, size};
  return o;
}

// Looked up afresh on each call, so a reopened scene never leaves a stale reference; throwing
// makes a missing scene or Manager fail with a message.
Manager& GameTest::manager() {
  Scene* scene = SceneManager::GetActiveScene();
  Manager* m = scene ? scene->FindObjectOfType<Manager>() : nullptr;
  if (!m) throw std::runtime_error("no Manager in the active scene");
  return *m;
}
