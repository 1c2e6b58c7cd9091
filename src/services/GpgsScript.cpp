#include "services/GpgsScript.h"

#include "platform/games.h"

void GpgsScript::addScoreLeaderBoard(int score) { GameServices::ReportScore(kLeaderboard, score); }
