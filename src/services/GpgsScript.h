#pragma once

#include "platform/core/component.h"
#include "platform/services/games.h"

class UIManager;

// The game's side of the game services: signs the player in once per launch, reports every run's
// final score and shows the leaderboard when the player asks for it.
class GpgsScript : public Component {
 public:
  Ref<UIManager> uiMan;
  TimeScope TIME_SCOPE = TimeScope::AllTime;
  static inline bool isConnected = false;
  static inline bool isOnAppLaunch = true;
  static constexpr const char* GLOBAL_LEADERBOARD_ID = "Android_LeaderBoard";

  void Start() override;
  void LogIn(bool isLeaderBoard);
  void OnShowLeaderBoard();
  static void addScoreLeaderBoard(int points);
  void OnLogOut();
};
