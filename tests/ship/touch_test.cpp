/*
 * Drives the game with simulated fingers and keys and checks what the touch handling makes of
 * them: placing, dragging and releasing the ship, starting the music, showing the coins panel and
 * the power-up bars. Input is queued and takes effect in the frames run after it, so each Press,
 * MoveTo or Release is followed by RunFrames before anything is checked. World positions go
 * through ScreenOf, while the buttons are given directly in pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "ship/PowerUpPanelManager.h"
#include "ship/Touch.h"
#include "support/game_fixture.h"

namespace {

class TouchTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The size is set before the scene opens, and the pixel positions of the buttons in a later
    // test hold for this size.
    Screen::SetSize(1080, 1920);
    Open();
  }
  // Opening the game again replaces the scene, so the Touch is looked up anew; a pointer kept from
  // the previous scene would no longer be valid.
  void Open() {
    OpenGame();
    RunFrames(1);
    touch = SceneManager::GetActiveScene()->FindObjectOfType<Touch>();
  }
  static AudioSource& music() { return *Camera::main()->GetComponent<AudioSource>(); }
  static bool Shown(const char* panel) { return SceneManager::GetActiveScene()->Find(panel) != nullptr; }
  Vector2 ShipAt() const { return touch->player->transform().position(); }
  // The ship rides half a unit above the finger: a finger at (0, -2) puts it at (0, -1.5).
  void ExpectShipAt(Vector2 finger) {
    ASSERT_TRUE(touch->player);
    EXPECT_NEAR(ShipAt().x, finger.x, 1e-3);
    EXPECT_NEAR(ShipAt().y, finger.y + 0.5f, 1e-3);
  }

  Touch* touch = nullptr;
};

TEST_F(TouchTest, TheFirstTouchPlacesTheShipHalfAUnitAboveAndHoldingDragsIt) {
  EXPECT_FALSE(Manager::isGameStarted);
  EXPECT_TRUE(touch->fingerTuto->activeSelf());
  Press(ScreenOf({0, -2}));
  RunFrames(1);
  ASSERT_TRUE(Manager::isGameStarted);
  ExpectShipAt({0, -2});
  EXPECT_TRUE(touch->isHoldingPlayer);
  EXPECT_FALSE(touch->fingerTuto->activeSelf());
  EXPECT_TRUE(Camera::main()->GetComponent<AudioSource>()->enabled()) << "the music comes on";

  MoveTo(ScreenOf({1, -1}));
  RunFrames(1);
  ExpectShipAt({1, -1});

  Press(ScreenOf({-2, 2}), 1);  // a second finger neither places nor moves it
  // The second finger is also moved, since a press alone would not show whether it can drag the
  // ship.
  MoveTo(ScreenOf({-2, 3}), 1);
  RunFrames(2);
  ExpectShipAt({1, -1});
  EXPECT_EQ(SceneManager::GetActiveScene()->FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(TouchTest, LiftingLeavesTheShipAndATapOnItPicksItUpAgain) {
  Press(ScreenOf({0, -2}));
  RunFrames(1);
  Release(ScreenOf({0, -2}));
  RunFrames(2);
  EXPECT_FALSE(touch->isHoldingPlayer);

  Press(ScreenOf({2, 1}));  // elsewhere: nothing happens
  MoveTo(ScreenOf({2, 2}));
  RunFrames(2);
  ExpectShipAt({0, -2});
  Release(ScreenOf({2, 2}));
  RunFrames(2);

  // The first touch at y -2 put the ship at y -1.5, so this press lands on it. Picking it up moves
  // it so that the finger is half a unit below again.
  Press(ScreenOf({0, -1.5f}));  // on the ship
  RunFrames(1);
  EXPECT_TRUE(touch->isHoldingPlayer);
  MoveTo(ScreenOf({-1, 0}));
  RunFrames(1);
  ExpectShipAt({-1, 0});
}

TEST_F(TouchTest, SlowMotionAndPauseKeepAReleasedShipWhereItIs) {
  Press(ScreenOf({0, -2}));
  RunFrames(1);
  Release(ScreenOf({0, -2}));
  RunFrames(2);
  // 0.7 is the time scale of the SlowMow and 0 that of a pause. At both, a press right on the ship
  // does not take hold of it.
  for (float scale : {0.7f, 0.0f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    Press(ScreenOf({0, -1.5f}));
    RunFrames(1);
    EXPECT_FALSE(touch->isHoldingPlayer);
    Release(ScreenOf({0, -1.5f}));
    RunFrames(2);
  }
}

TEST_F(TouchTest, ACancelledTouchDoesNotReleaseTheShip) {
  Press(ScreenOf({0, -2}));
  RunFrames(1);
  // A cancel is not a release: the ship still counts as held, so the press that follows moves it
  // to (2, 2) although it lands nowhere near it.
  Input::Queue(0, PointerEvent::Cancel, ScreenOf({0, -2}));
  RunFrames(2);
  EXPECT_TRUE(touch->isHoldingPlayer);
  Press(ScreenOf({2, 2}));
  RunFrames(1);
  ExpectShipAt({2, 2});  // the next touch takes the ship wherever it lands
}

TEST_F(TouchTest, PlacingTheShipBringsTheMusicOnlyWithItsSettingOn) {
  struct Case {
    const char* how;
    int saved;          // the stored setting
    bool mutedWithKey;  // M pressed before the first touch
    bool musicOn;
  };
  const Case cases[] = {
      {"on", 1, false, true},
      {"saved off", 0, false, false},
      {"switched off with M", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    PlayerPrefs::SetInt(Keys::MUSIC, c.saved);
    // The setting is stored before the game is opened, so that the new scene starts with it.
    Open();
    if (c.mutedWithKey) {
      Input::QueueKey(Key::Mute);
      // The key gets a frame of its own, so that the music is already switched off when the first
      // touch places the ship.
      RunFrames(1);
    }
    Press(ScreenOf({0, -2}));
    RunFrames(1);
    ASSERT_TRUE(Manager::isGameStarted);
    EXPECT_EQ(music().enabled(), c.musicOn);
    EXPECT_EQ(music().isPlaying(), c.musicOn);

    // A loss stops the music; the ship placed after the revival brings it back only if it is on.
    manager().Lose(*ship(), ship()->transform().position());
    // The finger from the first placing is still down when the ship is lost. It has to be lifted
    // so that the later press counts as a new touch.
    Release(ScreenOf({0, -2}));
    RunFrames(3);
    ASSERT_FALSE(music().isPlaying());
    manager().ReviveUsingDimaonds();
    RunFrames(1);
    // Empties the list of played sounds, so that the comparison below sees just what the second
    // placing started.
    Audio::TakePlayed();
    Press(ScreenOf({1, -2}));
    RunFrames(1);
    ASSERT_TRUE(Manager::isGameStarted);
    EXPECT_EQ(music().isPlaying(), c.musicOn);
    EXPECT_EQ(Audio::TakePlayed(),
              c.musicOn ? std::vector<std::string>{"music"} : std::vector<std::string>{});
    Release(ScreenOf({1, -2}));
    RunFrames(1);
  }
}

TEST_F(TouchTest, ATouchOnAButtonPlacesNoShipAndTheNextTouchElsewhereDoes) {
  const Vector2 pauseButton{980, 1820}, resumeButton{540, 980};
  Press(pauseButton);
  // The button acts when the finger is lifted, so while it is down the panel is not open yet. The
  // touch must be kept from placing a ship already at this point.
  RunFrames(1);
  EXPECT_FALSE(Manager::isGameStarted);
  EXPECT_EQ(ship(), nullptr);
  EXPECT_TRUE(touch->fingerTuto->activeSelf());
  Release(pauseButton);
  RunFrames(1);
  ASSERT_TRUE(Shown("PausePanel")) << "the tap went to the button";

  Press(resumeButton);
  RunFrames(1);
  EXPECT_EQ(ship(), nullptr) << "nor does a touch on a button of the pause panel";
  Release(resumeButton);
  RunFrames(1);
  ASSERT_FALSE(Shown("PausePanel"));
  EXPECT_FALSE(Manager::isGameStarted);

  Press(ScreenOf({0, -2}));
  RunFrames(1);
  EXPECT_TRUE(Manager::isGameStarted);
  ExpectShipAt({0, -2});
  EXPECT_FALSE(touch->fingerTuto->activeSelf());
  EXPECT_EQ(SceneManager::GetActiveScene()->FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(TouchTest, DurationsFollowTheStoredUpgradeLevels) {
  struct Case {
    int level, seconds, boost;
  };
  // Levels 0 to 5 are valid and anything outside gives -1. The Boost gets a third in whole
  // numbers: 10 / 3 is 3, 13 / 3 is 4, and -1 / 3 is 0.
  const Case cases[] = {{0, 3, 1},  {1, 6, 2},  {2, 10, 3}, {3, 13, 4},
                        {4, 15, 5}, {5, 18, 6}, {6, -1, 0}, {-1, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Touch::returnDurationOfPowUpDependingOnItsLevel(c.level), c.seconds);
    EXPECT_EQ(Touch::returnDurationOfPowUpDependingOnItsLevel(c.level) / 3, c.boost);
  }
  EXPECT_TRUE(WasLogged("Level over heat!!.."));

  // Six different levels, so that each duration shows whose level it took.
  PlayerPrefs::SetInt(Keys::SHIELD, 2);
  PlayerPrefs::SetInt(Keys::BOOST, 5);
  PlayerPrefs::SetInt(Keys::EYE, 6);
  PlayerPrefs::SetInt(Keys::BULLET, 4);
  PlayerPrefs::SetInt(Keys::SLOW_MOW, 3);
  // The levels are stored after the scene has opened, so the durations must be read when the ship
  // is placed. The Magnet has nothing stored and gets the 3 s of level 0, and the Boost at level 5
  // gets 18 / 3 = 6.
  Press(ScreenOf({0, -2}));
  RunFrames(1);
  const Player& ship = *touch->player->GetComponent<Player>();
  EXPECT_EQ(ship.shieldDuration, 10);
  EXPECT_EQ(ship.boostDuration, 6);
  EXPECT_EQ(ship.eyeDuration, -1);
  EXPECT_EQ(ship.magnetDuration, 3);
  EXPECT_EQ(ship.bulletDuration, 15);
  EXPECT_EQ(ship.slowMowDuration, 13);
  EXPECT_EQ(ship.manager.get(), &manager());
}

TEST_F(TouchTest, FiveQuickCoinsDropThePanelOnceAndRaiseItOnce) {
  GameObject& panel = touch->coinsPanelAnim->gameObject();
  // The panel drops into view, so its hidden height is the larger y and the shown one the smaller.
  const float hidden = panel.transform().position().y;
  const float shown = touch->showPosPanel->transform().position().y;
  int drops = 0, rises = 0;
  float last = hidden;
  bool falling = false, rising = false;
  for (int frame = 0; frame < 400; ++frame) {
    // The coins come at frames 0, 6, 12, 18 and 24, close enough together that the panel should
    // stay down between them.
    if (frame < 5 * 6 && frame % 6 == 0) touch->IncreaseMoneyAmount();
    RunFrames(1);
    const float y = panel.transform().position().y;
    // Counts the start of a fall, not every frame of it: a frame adds one only if the frame before
    // was not falling. Moves of up to 0.0001 are taken as standing still.
    if (y < last - 1e-4f && !falling) ++drops;
    if (y > last + 1e-4f && !rising) ++rises;
    falling = y < last - 1e-4f;
    rising = y > last + 1e-4f;
    last = y;
    if (frame == 40) {
      EXPECT_LE(y, shown + 1e-3f) << "fully shown while coins keep coming";
      EXPECT_EQ(touch->coinsAmountText->text, "5");
    }
  }
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(rises, 1);
  EXPECT_GE(panel.transform().position().y, hidden - 1e-3f);
  EXPECT_FALSE(touch->canShowPanel);
  EXPECT_EQ(touch->tempCoinsTimer, 0);
  // The sixth coin continues from five, so hiding the panel has not reset the count.
  touch->IncreaseMoneyAmount();
  EXPECT_EQ(touch->coinsRoundAmount, 6) << "the count keeps growing over the scene";
}

TEST_F(TouchTest, ABarPerPowerUpKindRestartedByAFurtherPickup) {
  touch->InstantiatePowerUpBar("Shield", 2);
  touch->InstantiatePowerUpBar("Magnet", 3);
  RunSeconds(1);
  // The Shield bar is halfway through its 2 s here. Its restart must put the timer back to 0 in
  // the same bar, which also keeps its place before the Magnet's.
  touch->InstantiatePowerUpBar("Shield", 2);  // refreshed, not doubled
  auto bars = touch->PowerUpsBarsTransform->GetComponentsInChildren<PowerUpPanelManager>();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0]->powerUpImg->sprite.name, "pow_shield");
  EXPECT_FLOAT_EQ(bars[0]->realTimer, 0);
  RunSeconds(1.5f);
  // 1.5 s of 2 s have gone since the restart, which leaves a quarter. Without the restart the bar
  // would have ended by now.
  EXPECT_NEAR(bars[0]->powerUpProgressBar->fillAmount, 0.25f, 0.02f);
  EXPECT_EQ(bars[0]->powerUpProgressBar->color, bars[0]->middleProgBarAmountColor);
  // 2.5 s after the restart the Shield's 2 s are over, and the Magnet's 3 s ended about 3.5 s
  // after its start, so both bars are gone.
  RunSeconds(1);
  EXPECT_TRUE(touch->PowerUpsBarsTransform->GetComponentsInChildren<PowerUpPanelManager>().empty());
  touch->InstantiatePowerUpBar("Nothing", 2);
  EXPECT_FALSE(touch->PowerUpsBarsTransform->GetComponentsInChildren<PowerUpPanelManager>().empty())
      << "an unknown kind makes a bar but shows nothing in it";
}

}  // namespace
