#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class Manager;
class Scene;

// The runs of a session, one line each, and the seed of every run after the first, so that any
// run can be played again alone with --seed:
//   run K seed S frames F score P gates G cause C coins N wallet W xp X level L bosses B gaps T
// C is what ended the run (the killer's component: "Box" for a wrong box, "FollowThePlayer",
// "ElectricChocObstacle", "Lazer", "Boss1", ...), or "frames" when time ran out.
// N is the coins picked up in the run; W and X the wallet and the experience in the store at its end
// (with the run's results in them, unless time ran out first); L the level the run was played at. B lists the
// frames of each boss fight that ended in the run, T the frames before each gate (from the run's start, then
// from the gate before), comma-separated, or "-" when there are none.
class RunLog {
 public:
  // The first run plays on the session's seed: from frame 0 when the session opens in the game
  // scene (`firstRunGoing`), otherwise from the first game scene the menu opens.
  explicit RunLog(uint32_t sessionSeed, bool firstRunGoing = true);

  // A new game scene is about to be built for the next run: it gets the next seed of the session's
  // seed sequence, set as the game's random state.
  void SeedNextRun();
  // That scene is about to wake for a run that begins at `firstFrame`. The random state starts
  // again from the run's seed, whatever the scene it replaces drew while the new one loaded.
  void NextRunBegins(uint64_t firstFrame);
  // After each frame: notes the run that ended in it, once its summary shows.
  void FrameDone(const Scene& scene, uint64_t frame);
  // At the end of the session: a run still going ended by time.
  void Finish(const Scene* scene, uint64_t framesRun);

  int ended() const { return static_cast<int>(runs_.size()); }
  void Print(std::ostream& out) const;

 private:
  struct Run {
    uint32_t seed = 0;
    uint64_t frames = 0;
    int score = 0;
    int gates = 0;
    std::string cause;
    int coins = 0;
    int wallet = 0;
    int xp = 0;
    int level = 0;
    std::vector<uint64_t> bossFights;
    std::vector<uint64_t> gateGaps;
  };
  // Times the bosses and the gates of the run going in the frame `frames` into it.
  void Watch(const Manager& m, uint64_t frames);
  // With no cause given, what the conductor says the ship crashed into.
  void End(const Scene& scene, uint64_t frames, std::string_view cause);

  std::mt19937 seeds_;
  uint32_t seed_ = 0;
  uint64_t firstFrame_ = 0;
  bool going_ = true;
  bool sessionSeedUsed_ = true;
  int gatesSeen_ = 0;
  uint64_t lastGateAt_ = 0;
  uint64_t bossSince_ = 0;
  bool bossIn_ = false;
  std::vector<uint64_t> bossFights_;
  std::vector<uint64_t> gateGaps_;
  std::vector<Run> runs_;
};
