#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/anim.h"
#include "platform/core/component.h"
#include "platform/core/ui.h"
#include "platform/services/games.h"

// The leaderboard's view in the menu: the best players of a period, the player's own place, and a
// tab for each period. It is what the game services show a board with.
class LeaderboardPanel : public Component {
 public:
  struct Row {
    Ref<GameObject> root;
    Ref<Image> highlight;  // shown on the player's own row
    Ref<Label> rank, player, score;
  };

  static constexpr int kRows = 10;
  Ref<Animator> menuAnim;  // plays "ShowLeaderboard" and "HideLeaderboard"
  std::vector<Row> rows;
  std::array<Ref<Image>, 3> tabs;  // today, this week, all time
  Sprite tabOn, tabOff;
  Ref<Label> statusTxt;  // loading, unreachable, or an empty period
  Ref<Label> ownTxt;     // the player's own rank and best

  void Awake() override;
  bool Show(const std::string& leaderboard, TimeScope scope, GameServices::ViewClosed onClosed);
  void ShowScope(TimeScope scope);
  void Close();

 private:
  void Fill(const LeaderboardPage& page);

  std::string leaderboard_;
  GameServices::ViewClosed onClosed_;
  std::string lastError_;  // told to whoever opened the view when it closes
};
