/*
 * Writes each reported score with its leaderboard's name to the log.
 */
#include "platform/games.h"

#include <string>

#include "platform/log.h"

void GameServices::ReportScore(std::string_view leaderboard, long score) {
  Debug::Log("Leaderboard " + std::string(leaderboard) + " given score " + std::to_string(score));
}
