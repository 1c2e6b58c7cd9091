#pragma once

// The game's side of the game services: the leaderboard of final scores.
class GpgsScript {
 public:
  static constexpr const char* kLeaderboard = "Android_LeaderBoard";
  static void addScoreLeaderBoard(int score);
};
