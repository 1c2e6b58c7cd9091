#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "bot/Autoplayer.h"
#include "bot/RunLog.h"

// The bot of --autoplay and the log of its runs. While it lives, each run after the first starts as a
// fresh launch on its seed would: same random state, same clocks.
class BotRuns {
 public:
  // runs: the session ends once this many runs have ended (0 for no end); missAtRow: the bot takes a
  // wrong box at this row of each run; reactionMs: how late it acts on what it sees (else a person's).
  BotRuns(uint32_t seed, bool firstRunGoing, long runs, long missAtRow, std::optional<long> reactionMs);
  ~BotRuns();
  BotRuns(const BotRuns&) = delete;
  BotRuns& operator=(const BotRuns&) = delete;

  // Around each frame of the loop; the frame before this one lasted `sinceLastFrame` seconds.
  void BeforeFrame(uint64_t frame, float sinceLastFrame);
  void AfterFrame(uint64_t frame);
  // Every run wanted has ended and the last one's summary has had time to show.
  bool Done() const;
  // Ends the session's log and prints its runs.
  void Finish(uint64_t framesRun, std::ostream& out);

 private:
  static constexpr uint64_t kSummaryFrames = 120;

  Autoplayer player_;
  RunLog log_;
  long runs_;
  uint64_t frame_ = 0;
  uint64_t framesSinceLast_ = 0;  // since the last run ended, so that its summary shows before the end
};
