/*
 * Fills and closes the leaderboard view. Awake registers the panel as the presenter of the game
 * services, which leads to Show; that keeps the board's name and the closing callback, then has
 * ShowScope clear the rows and ask for one period's scores. The answer reaches Fill later, and
 * Close passes on the error of the last answer.
 */
#include "services/LeaderboardPanel.h"

#include <utility>

#include "platform/core/game_object.h"

namespace {

constexpr const char* kUnreachable =
    "The leaderboard cannot be reached right now. Check your connection and try again.";

void Say(const Ref<Label>& label, const std::string& text) {
  if (!label) return;
  label->text = text;
  // An empty text switches the label's object off, so passing "" is how a line is hidden.
  label->gameObject().SetActive(!text.empty());
}

}  // namespace

void LeaderboardPanel::Awake() {
  GameServices::SetViewPresenter([self = Ref<LeaderboardPanel>(this)](const std::string& leaderboard,
                                                                      TimeScope scope,
                                                                      GameServices::ViewClosed onClosed) {
    // Once the panel is gone the reference tests false, and the presenter answers false instead of
    // touching it.
    return self && self->Show(leaderboard, scope, std::move(onClosed));
  });
}

bool LeaderboardPanel::Show(const std::string& leaderboard, TimeScope scope,
                            GameServices::ViewClosed onClosed) {
  leaderboard_ = leaderboard;
  onClosed_ = std::move(onClosed);
  if (menuAnim) menuAnim->Play("ShowLeaderboard");
  ShowScope(scope);
  return true;
}

void LeaderboardPanel::ShowScope(TimeScope scope) {
  for (size_t i = 0; i < tabs.size(); ++i) {
    // A tab's index must equal its period's number in TimeScope, or the wrong tab lights up.
    if (tabs[i]) tabs[i]->sprite = static_cast<int>(i) == static_cast<int>(scope) ? tabOn : tabOff;
  }
  for (const Row& row : rows) {
    if (row.root) row.root->SetActive(false);
  }
  Say(statusTxt, "Loading\xE2\x80\xA6");
  Say(ownTxt, "");
  // Answers come in the order asked, so the last tab's fills the view last.
  GameServices::LoadScores(leaderboard_, scope, kRows,
                           [self = Ref<LeaderboardPanel>(this)](const LeaderboardPage& page) {
                             if (self) self->Fill(page);
                           });
}

void LeaderboardPanel::Fill(const LeaderboardPage& page) {
  lastError_ = page.error.value_or("");
  if (page.error) {
    // ShowScope has already hidden the rows and the player's own line, so they stay hidden on an
    // error.
    Say(statusTxt, kUnreachable);
    return;
  }
  Say(statusTxt, page.top.empty() ? "No scores yet in this period. Play a run to be the first!" : "");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!row.root) continue;
    // With 3 entries, rows 0 to 2 show and the others are switched off; entries beyond the last
    // row are dropped.
    row.root->SetActive(i < page.top.size());
    if (i >= page.top.size()) continue;
    const LeaderboardEntry& entry = page.top[i];
    Say(row.rank, "#" + std::to_string(entry.rank));
    Say(row.player, entry.player);
    Say(row.score, std::to_string(entry.score));
    const bool own = page.own && page.own->player == entry.player;
    if (row.highlight) row.highlight->gameObject().SetActive(own);
  }
  Say(ownTxt, page.own
                  ? "You: #" + std::to_string(page.own->rank) + ", best " + std::to_string(page.own->score)
                  : "You have no score in this period yet");
}

void LeaderboardPanel::Close() {
  if (menuAnim) menuAnim->Play("HideLeaderboard");
  // The callback is emptied before it is called, so a second Close calls nothing.
  if (GameServices::ViewClosed closed = std::exchange(onClosed_, nullptr)) closed(lastError_);
}
