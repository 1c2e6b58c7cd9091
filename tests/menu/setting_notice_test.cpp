// What a switched setting says on screen, in both real scenes: M and the settings buttons each show
// the new state for a moment, the paused run included, and then the line goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bot/ScreenView.h"
#include "menu/SettingNotice.h"
#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"

namespace {

class SettingNoticeTest : public GameTest {
 protected:
  static GameObject* Under(const char* root, std::initializer_list<const char*> path) {
    GameObject* top = SceneManager::GetActiveScene()->Find(root);
    if (!top) return nullptr;
    Transform* t = &top->transform();
    for (const char* name : path) {
      t = t ? t->Find(name) : nullptr;
    }
    return t ? &t->gameObject() : nullptr;
  }
  static GameObject& Line() {
    GameObject* line = Under("Canvas", {"SettingNotice", "Line"});
    EXPECT_NE(line, nullptr);
    return *line;
  }
  // The words on screen, or "" while the line is gone.
  static std::string Shown() {
    GameObject& line = Line();
    if (!line.activeInHierarchy()) return "";
    return line.transform().Find("Text")->gameObject().GetComponent<Label>()->text;
  }
  void OpenMenu() {
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    RegisterScenes();
    SceneManager::Open(kMainMenu);
    RunFrames(2);
    Under("Canvas", {})->GetComponent<UIManager>()->HideLinkAlertPanel();  // whatever the start offered
    RunSeconds(0.5f);
  }
  // A real tap on the middle of the button of this path, which must take taps now.
  void Tap(const std::string& path) {
    const ScreenView view = ScreenView::Read(*SceneManager::GetActiveScene());
    const auto found = std::find_if(view.buttons.begin(), view.buttons.end(),
                                    [&](const auto& b) { return b.path == path && b.takesTap; });
    ASSERT_NE(found, view.buttons.end()) << path << " takes no tap";
    const Vector2 middle{found->rect.x + found->rect.width / 2,
                         1920 - (found->rect.y + found->rect.height / 2)};
    Press(middle);
    RunFrames(1);
    Release(middle);
  }
  // The settings list folds away when a panel opens; each switch opens it if it is shut.
  void InList(const char* entry) {
    if (!Under("Canvas", {"Options"})->activeSelf()) {
      Tap("Canvas/Home/Settings");
      RunSeconds(0.5f);
    }
    Tap(std::string("Canvas/Options/List/") + entry + "/Icon");
  }
  void InFlight() {
    OpenGame();
    RunFrames(1);
    PlaceShip({0, -2});
    RunFrames(2);
  }

  // Switched twice from "on": each switch says the state it made, and the line goes after a moment.
  void Check(const std::function<void()>& switchIt, const char* first, const char* second) {
    EXPECT_EQ(Shown(), "") << "nothing is said before anything is switched";
    switchIt();
    RunFrames(2);
    EXPECT_EQ(Shown(), first);
    RunSeconds(0.5f);
    switchIt();
    RunFrames(2);
    EXPECT_EQ(Shown(), second) << "a second switch says the newer state at once";
    RunSeconds(SettingNotice::kShownSeconds - 0.2f);
    EXPECT_EQ(Shown(), second) << "it stays long enough to read";
    RunSeconds(SettingNotice::kFadeSeconds + 0.3f);
    EXPECT_EQ(Shown(), "") << "it goes after a moment";
  }
};

void Mute() { Input::QueueKey(Key::Mute); }

TEST_F(SettingNoticeTest, MAndEachSettingsButtonOfTheMenuSayTheirNewState) {
  const struct {
    const char* what;
    std::function<void()> switchIt;
    const char* first;
    const char* second;
  } cases[] = {{"M", Mute, "Music off", "Music on"},
               {"the music button", [this] { InList("Music"); }, "Music off", "Music on"},
               {"the sounds button", [this] { InList("Sfx"); }, "Sounds off", "Sounds on"}};
  OpenMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Check(c.switchIt, c.first, c.second);
  }
}

TEST_F(SettingNoticeTest, MInFlightSaysTheMusicsNewState) {
  InFlight();
  Check(Mute, "Music off", "Music on");
}

// Paused, game time stands still: the line must still go.
TEST_F(SettingNoticeTest, ThePausedRunsButtonsSayTheirNewStateAndTheLineStillGoes) {
  const struct {
    const char* entry;
    const char* first;
    const char* second;
  } cases[] = {{"Music", "Music off", "Music on"}, {"Sfx", "Sounds off", "Sounds on"}};
  InFlight();
  Release(ScreenOf({0, -2.5f}));  // the finger leaves the ship for the pause button
  RunFrames(1);
  manager().PauseBtn();
  RunSeconds(0.5f);
  ASSERT_EQ(Time::timeScale(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    Check([this, &c] { Tap(std::string("Canvas/Panels/PausePanel/Card/") + c.entry + "/Icon"); }, c.first,
          c.second);
  }
}

}  // namespace
