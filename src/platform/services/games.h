#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which period of a leaderboard is looked at, by the player's local calendar.
enum class TimeScope { Today, Week, AllTime };

// A shared board on a server that several players reach.
struct ServerAddress {
  std::string host;
  int port = 0;
  std::string Text() const;  // "redis://host:port"
};

// "redis://HOST:PORT" and nothing else; on anything else returns nothing and sets error to one line.
std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::string& error);
// Whether a player's name can go on a board: 1 to 20 printable characters of UTF-8 (characters, not
// bytes), no markup brackets.
bool IsValidPlayerName(std::string_view name);
inline constexpr const char* kPlayerNameRule = "1 to 20 printable characters without < or >";

struct LeaderboardEntry {
  int rank = 0;  // players with the same score share a rank
  std::string player;
  int64_t score = 0;
};

// One period of a board as the view shows it.
struct LeaderboardPage {
  std::optional<std::string> error;  // why the board could not be read
  std::vector<LeaderboardEntry> top;
  std::optional<LeaderboardEntry> own;  // the local player, once they have a score in the period
};

struct GameServicesSettings {
  std::string playerName;                // empty: the user's login name
  std::optional<ServerAddress> server;   // none: the local board
  std::filesystem::path localBoardFile;  // the local board, typically beside the preference store
};

// The game-services client: a local player profile and leaderboards that keep each player's best,
// on a board in a local file or on a shared server. Every call returns at once: the work runs in
// order on a thread of its own, and each handler is called once, later, on the main loop.
class GameServices {
 public:
  using Done = std::function<void(bool success, const std::string& error)>;
  using ViewClosed = std::function<void(const std::string& error)>;
  // Shows a board's view; answers false when it has nothing to show it with any more.
  using ViewPresenter =
      std::function<bool(const std::string& leaderboard, TimeScope scope, ViewClosed onClosed)>;

  // Starts the client; Close (or a later Open) waits for what was asked before it, for 2 s at most,
  // and ends it: what the board has not answered by then is dropped, and its handlers never called.
  static void Open(const GameServicesSettings& settings);
  static void Close();
  // Waits until everything asked so far has been answered (its handler handed to the main loop).
  static void Flush();

  static void SignIn(Done done);
  static void SignOut(Done done);
  // The player's name and board, for the log.
  static std::string LocalPlayerDescription();
  static void ReportScore(const std::string& leaderboard, int64_t score, Done done);
  static void ShowLeaderboard(const std::string& leaderboard, TimeScope scope, ViewClosed onClosed);
  // The best `count` of a period and the local player's own place, for a view.
  static void LoadScores(const std::string& leaderboard, TimeScope scope, int count,
                         std::function<void(LeaderboardPage)> done);

  // The game's view of a board, installed by the scene that draws it.
  static void SetViewPresenter(ViewPresenter presenter);
};
