/*
 * Builds the game services object and the leaderboard's pop-up and ties them together.
 * BuildGameServices comes first and makes the two components; BuildLeaderboard later gets them
 * through PopupParts and fills the panel's tabs, rows, status and bottom line with the widgets it
 * makes. The tabs and the close button act through the panel, and signing out goes to the services
 * before it closes the panel.
 */
#include <string>

#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/scene.h"
#include "services/GpgsScript.h"
#include "services/LeaderboardPanel.h"
#include "setup/Look.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"
#include "setup/Widgets.h"

namespace menu {

namespace {

constexpr float kRowHeight = 84, kRowWidth = 820;
constexpr float kRowFont = 42;

// The columns meet without overlapping inside the 820 wide row: rank from -400 to -300, player
// from -290 to 210, score from 210 to 400. Row and highlight both start inactive, so a board that
// has not been filled shows no empty lines.
LeaderboardPanel::Row MakeRow(Scene& scene, Transform& card, int index, float y) {
  GameObject& row =
      MakeRect(scene, "Row" + std::to_string(index + 1), card, kMiddle, {0, y}, {kRowWidth, kRowHeight});
  Transform& at = row.transform();
  Image& highlight = MakeImage(scene, "Own", at, kMiddle, {0, 0}, {kRowWidth, kRowHeight}, "row_own");
  highlight.gameObject().SetActive(false);
  Label& rank = MakeLabel(scene, "Rank", at, kMiddle, {-350, 0}, {100, kRowHeight}, kRowFont);
  rank.alignment = TextAlign::Left;
  Label& player = MakeLabel(scene, "Player", at, kMiddle, {-40, 0}, {500, kRowHeight}, kRowFont);
  player.alignment = TextAlign::Left;
  Label& score =
      MakeLabel(scene, "Score", at, kMiddle, {305, 0}, {190, kRowHeight}, kRowFont, look::kCoinGold);
  score.alignment = TextAlign::Right;
  row.SetActive(false);
  return {row, highlight, rank, player, score};
}

}  // namespace

GameServicesParts BuildGameServices(Scene& scene, Transform& canvas, UIManager& ui, Animator& menu) {
  GameObject& services = scene.CreateObject("GameServices", &canvas);
  GpgsScript& gpgs = services.AddComponent<GpgsScript>();
  gpgs.uiMan = ui;
  gpgs.TIME_SCOPE = TimeScope::AllTime;
  LeaderboardPanel& panel = services.AddComponent<LeaderboardPanel>();
  panel.menuAnim = menu;
  panel.tabOn = {"tab_on"};
  // The tab buttons are made with this same picture, so they look unchosen until the panel changes
  // them.
  panel.tabOff = {"panel"};
  return {gpgs, panel};
}

void BuildLeaderboard(Scene& scene, const Popup& board, Vector2 card, const PopupParts& parts) {
  CardTitle(scene, board.card, "LEADERBOARD", card.y);
  GpgsScript& gpgs = parts.services.gpgs;
  LeaderboardPanel& panel = parts.services.panel;

  struct Tab {
    const char* name;
    const char* caption;
    TimeScope scope;
  };
  constexpr Tab kTabs[] = {{"Today", "TODAY", TimeScope::Today},
                           {"Week", "THIS WEEK", TimeScope::Week},
                           {"AllTime", "ALL TIME", TimeScope::AllTime}};
  for (int i = 0; i < 3; ++i) {
    const Tab& tab = kTabs[i];
    // The handler outlives kTabs, so it copies the scope; the panel is held by reference and has
    // to live as long as the button.
    Button& button = MakeButton(scene, tab.name, board.card, kMiddle, {RowX(i, 3, 270, 15), 500}, {270, 100},
                                "panel", [&panel, scope = tab.scope] { panel.ShowScope(scope); });
    MakeLabel(scene, "Text", button.transform(), kMiddle, {0, -3}, {260, 100}, 42).text = tab.caption;
    // Stored at the index of its entry in kTabs, so reordering the entries reorders the panel's
    // tabs too.
    panel.tabs[static_cast<size_t>(i)] = button.GetComponent<Image>();
  }

  VStack column(420, 8);
  for (int i = 0; i < LeaderboardPanel::kRows; ++i)
    panel.rows.push_back(MakeRow(scene, board.card, i, column.Place(kRowHeight)));
  Label& status =
      MakeLabel(scene, "Status", board.card, kMiddle, {0, 40}, {760, 260}, 50, look::kSecondaryText);
  status.wordWrap = true;
  panel.statusTxt = status;
  panel.ownTxt = MakeLabel(scene, "Own", board.card, kMiddle, {0, -590}, {800, 80}, 50, look::kCoinGold);
  // Signing out ends this profile's session; the next look at the board signs in again.
  Button& signOut =
      MakeButton(scene, "SignOut", board.card, kMiddle, {0, -680}, {320, 80}, "", [&gpgs, &panel] {
        gpgs.OnLogOut();
        panel.Close();
      });
  // The button's picture is made clear, which leaves just the words to be seen.
  signOut.GetComponent<Image>()->color = Color::Clear();
  MakeLabel(scene, "Text", signOut.transform(), kMiddle, {0, 0}, {320, 80}, 40, look::kSecondaryText).text =
      "Sign out";
  CloseButton(scene, board.card, [&panel] { panel.Close(); });
}

}  // namespace menu
