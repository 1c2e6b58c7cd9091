#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/games.h"

// Where a board keeps its scores: one of the game services' backends. Each is used by the services'
// own thread only. A failure comes back as a short reason for the log.
class LeaderboardBoard {
 public:
  using Failure = std::optional<std::string>;

  // The periods a score goes into and a view reads, by the local calendar at the time of asking:
  // "all", "day:2026-01-01" and "week:" with the date of the week's Monday.
  struct Periods {
    std::string day, week;
    static Periods Now();
    const std::string& Of(TimeScope scope) const;
    static const std::string kAllTime;
  };

  virtual ~LeaderboardBoard() = default;
  virtual Failure SignIn() = 0;
  // Keeps the player's best in each period.
  virtual Failure Report(const std::string& board, const std::string& player, int64_t score,
                         const Periods& periods) = 0;
  virtual Failure Load(const std::string& board, const std::string& period, const std::string& player,
                       int count, LeaderboardPage& page) = 0;
  virtual std::string Describe() const = 0;
  // From another thread, as the game closes: what the board still waits for fails soon, and so
  // does whatever is asked of it later.
  virtual void GiveUp() {}
};

std::unique_ptr<LeaderboardBoard> MakeLocalBoard(const std::filesystem::path& file);
std::unique_ptr<LeaderboardBoard> MakeSharedBoard(const ServerAddress& server);
