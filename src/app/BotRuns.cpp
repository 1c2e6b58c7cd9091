/*
 * Lets the bot play around each frame of the loop and feeds the log of its runs. The constructor
 * installs two SceneManager hooks that prepare the main game scene for a run; BeforeFrame then
 * lets the bot act on the active scene, AfterFrame logs what the frame did, and Done and Finish
 * read the result.
 */
#include "app/BotRuns.h"

#include "bot/ScreenView.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "setup/Scenes.h"

BotRuns::BotRuns(uint32_t seed, bool firstRunGoing, long runs, long missAtRow, std::optional<long> reactionMs)
    : log_(seed, firstRunGoing), runs_(runs) {
  player_.MissAtRow(static_cast<int>(missAtRow));
  if (reactionMs) player_.SetReaction(static_cast<float>(*reactionMs) / 1000);
  SceneManager::SetBeforeBuild([this](std::string_view scene) {
    if (scene == kMainGame) log_.SeedNextRun();
  });
  SceneManager::SetBeforeActivate([this](std::string_view scene) {
    if (scene != kMainGame) return;
    Time::Reset();
    player_.StartAfresh();
    log_.NextRunBegins(frame_ + 1);
  });
}

BotRuns::~BotRuns() {
  // Both hooks captured this, so they are cleared before the members they use go away.
  SceneManager::SetBeforeBuild({});
  SceneManager::SetBeforeActivate({});
}

void BotRuns::BeforeFrame(uint64_t frame, float sinceLastFrame) {
  frame_ = frame;
  player_.SetRetrying(runs_ == 0 || log_.ended() < runs_);
  player_.Play(ScreenView::Read(*SceneManager::GetActiveScene()), Screen::width(), Screen::height(),
               sinceLastFrame);
}

void BotRuns::AfterFrame(uint64_t frame) {
  const int before = log_.ended();
  log_.FrameDone(*SceneManager::GetActiveScene(), frame);
  // The frame in which a run ends counts as 0, so Done holds off for 120 more.
  framesSinceLast_ = log_.ended() > before ? 0 : framesSinceLast_ + 1;
}

bool BotRuns::Done() const {
  return runs_ > 0 && log_.ended() >= runs_ && framesSinceLast_ >= kSummaryFrames;
}

void BotRuns::Finish(uint64_t framesRun, std::ostream& out) {
  log_.Finish(SceneManager::GetActiveScene(), framesRun);
  log_.Print(out);
}
