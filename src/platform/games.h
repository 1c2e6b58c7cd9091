#pragma once

#include <string_view>

// The game-services client: sign-in and leaderboards. Until a service is wired in, it logs what it
// was given so that a run's report can be seen.
class GameServices {
 public:
  static void ReportScore(std::string_view leaderboard, long score);
};
