#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ads.h"

// The command line of the game.
struct Options {
  bool help = false;
  bool headless = false;
  std::optional<uint32_t> seed;
  std::optional<std::string> dataDir;
  std::optional<long> frames;
  std::optional<std::string> screenshot;
  int windowWidth = 540;
  int windowHeight = 960;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  std::optional<std::string> report;
  std::optional<long> reportEvery;  // frames between reports, each in a file of its own
  bool vsync = true;
  bool drawWhole = false;
  bool stats = false;
  bool autoplay = false;
  std::optional<long> runs;          // with autoplay: the session ends once this many runs have ended
  long missAtRow = 0;                // with autoplay: the bot takes a wrong box at this row of each run
  std::optional<long> reactionMs;    // with autoplay: how late the bot acts on what it sees; else a person's
  std::optional<std::string> stage;  // a moment of play set up after the first frame
  std::optional<std::string> scene;  // the scene the game opens in, instead of the menu
  std::optional<VideoFill> ads;      // where rewarded videos come from; else SUMFALL_ADS, else the house
  // The comeback reminders' commands: each does its work and exits, with no window.
  bool deliverReminders = false;
  bool installReminders = false;
  bool uninstallReminders = false;

  // The leaderboard: a board shared on a Redis server ("redis://HOST:PORT") instead of the local one,
  // and the name the player's scores go by.
  std::optional<std::string> leaderboard;
  std::optional<std::string> playerName;
};

// Parses argv (`stages` are the names --stage takes); on a bad command line returns nothing and sets error to
// one line saying why.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    const std::vector<std::string_view>& stages = {});
// The --help text, with the names --stage takes.
std::string UsageText(const std::vector<std::string_view>& stages);
// Whether NAME ("--seed") is one of the options above.
bool IsOptionName(std::string_view name);
// ARGS without each "--name" that is not an option, nor the value that follows it (the next argument,
// unless it begins with "--"): a page's address writes every key so, with its value after it. The
// names left out are added to `ignored`.
std::vector<std::string> WithoutUnknownOptions(const std::vector<std::string>& args,
                                               std::vector<std::string>& ignored);
