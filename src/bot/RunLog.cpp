/*
 * Keeps a record of each run that ends and prints them, one line a run. SeedNextRun picks the seed
 * before the scene is built and NextRunBegins clears the counters; then FrameDone polls the
 * scene's Manager each frame and turns what changed into gate gaps and boss fights. End closes the
 * record, called from FrameDone after a loss or from Finish when time runs out.
 */
#include "bot/RunLog.h"

#include <utility>

#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "hazards/BossSpawner.h"
#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"

namespace {

void PrintList(std::ostream& out, const std::vector<uint64_t>& frames) {
  if (frames.empty()) out << '-';
  for (size_t i = 0; i < frames.size(); ++i) out << (i ? "," : "") << frames[i];
}

bool BossIn(const Manager& m) {
  return m.bossSpawner && (m.bossSpawner->boss1Script || m.bossSpawner->boss2Script);
}

}  // namespace

RunLog::RunLog(uint32_t sessionSeed, bool firstRunGoing)
    : seeds_(sessionSeed), seed_(sessionSeed), going_(firstRunGoing), sessionSeedUsed_(firstRunGoing) {}

void RunLog::SeedNextRun() {
  // When no run was going at the start, the session's seed is still unspent, so the first call
  // uses it as it is.
  if (sessionSeedUsed_) seed_ = static_cast<uint32_t>(seeds_());
  sessionSeedUsed_ = true;
  Random::InitState(seed_);
}

void RunLog::NextRunBegins(uint64_t firstFrame) {
  Random::InitState(seed_);
  firstFrame_ = firstFrame;
  going_ = true;
  gatesSeen_ = 0;
  lastGateAt_ = 0;
  bossIn_ = false;
  bossFights_.clear();
  gateGaps_.clear();
}

void RunLog::FrameDone(const Scene& scene, uint64_t frame) {
  if (!going_) return;
  const Manager* m = scene.FindObjectOfType<Manager>();
  if (!m) return;
  // `frame` counts from 0, hence the 1: a run that began at frame 100 is one frame long once frame
  // 100 is done. Watching comes before ending, so a gate solved in the last frame still counts.
  Watch(*m, frame + 1 - firstFrame_);
  if (m->LosePanel && m->LosePanel->activeInHierarchy()) End(scene, frame + 1 - firstFrame_, {});
}

void RunLog::Watch(const Manager& m, uint64_t frames) {
  // Two gates in one frame: the second came no time after the first.
  for (; gatesSeen_ < m.equationSolved; ++gatesSeen_) {
    // Gates solved at frames 300 and 540 of the run give 300 and 240.
    gateGaps_.push_back(frames - lastGateAt_);
    lastGateAt_ = frames;
  }
  const bool in = BossIn(m);
  if (in && !bossIn_) bossSince_ = frames;
  // Only a boss's leaving adds a fight; one still on when the run ends is not listed.
  if (!in && bossIn_) bossFights_.push_back(frames - bossSince_);
  bossIn_ = in;
}

void RunLog::Finish(const Scene* scene, uint64_t framesRun) {
  if (going_ && scene) End(*scene, framesRun - firstFrame_, "frames");
}

void RunLog::End(const Scene& scene, uint64_t frames, std::string_view cause) {
  const Manager* m = scene.FindObjectOfType<Manager>();
  Run run;
  run.seed = seed_;
  run.frames = frames;
  run.cause = cause;
  if (m) {
    run.score = m->scoreToShow;
    run.gates = m->equationSolved;
    if (cause.empty()) run.cause = m->lossCause;
    run.coins = m->coinsAmount;
  }
  if (run.cause.empty()) run.cause = "unknown";
  run.wallet = PlayerPrefs::GetInt(Keys::COINS_AMOUNT);
  run.xp = PlayerPrefs::GetInt(Keys::XP_LEVEL);
  run.level = UIManager::reachedLevel;
  run.bossFights = bossFights_;
  run.gateGaps = gateGaps_;
  runs_.push_back(std::move(run));
  // Stops FrameDone from recording the same run again while the lose panel stays up.
  going_ = false;
}

void RunLog::Print(std::ostream& out) const {
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& r = runs_[i];
    out << "run " << i + 1 << " seed " << r.seed << " frames " << r.frames << " score " << r.score
        << " gates " << r.gates << " cause " << r.cause << " coins " << r.coins << " wallet " << r.wallet
        << " xp " << r.xp << " level " << r.level << " bosses ";
    PrintList(out, r.bossFights);
    out << " gaps ";
    PrintList(out, r.gateGaps);
    out << '\n';
  }
}
