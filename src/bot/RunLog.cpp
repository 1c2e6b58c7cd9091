#include "bot/RunLog.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "run/Manager.h"

RunLog::RunLog(uint32_t sessionSeed, bool firstRunGoing)
    : seeds_(sessionSeed), seed_(sessionSeed), going_(firstRunGoing), sessionSeedUsed_(firstRunGoing) {}

void RunLog::SeedNextRun() {
  if (sessionSeedUsed_) seed_ = static_cast<uint32_t>(seeds_());
  sessionSeedUsed_ = true;
  Random::InitState(seed_);
}

void RunLog::NextRunBegins(uint64_t firstFrame) {
  Random::InitState(seed_);
  firstFrame_ = firstFrame;
  going_ = true;
}

void RunLog::FrameDone(const Scene& scene, uint64_t frame) {
  if (!going_) return;
  const Manager* m = scene.FindObjectOfType<Manager>();
  if (m && m->LosePanel && m->LosePanel->activeInHierarchy()) End(scene, frame + 1 - firstFrame_, {});
}

void RunLog::Finish(const Scene* scene, uint64_t framesRun) {
  if (going_ && scene) End(*scene, framesRun - firstFrame_, "frames");
}

void RunLog::End(const Scene& scene, uint64_t frames, std::string_view cause) {
  const Manager* m = scene.FindObjectOfType<Manager>();
  Run run{seed_, frames, 0, 0, std::string(cause)};
  if (m) {
    run.score = m->scoreToShow;
    run.gates = m->equationSolved;
    if (cause.empty()) run.cause = m->lossCause;
  }
  if (run.cause.empty()) run.cause = "unknown";
  runs_.push_back(run);
  going_ = false;
}

void RunLog::Print(std::ostream& out) const {
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& r = runs_[i];
    out << "run " << i + 1 << " seed " << r.seed << " frames " << r.frames << " score " << r.score
        << " gates " << r.gates << " cause " << r.cause << '\n';
  }
}
