/*
 * Checks that the saved music and effects settings, the conductor's static flags, the button
 * sprites and the music source agree, at start and after a switch. The store is written before
 * Open, because Open builds the scene on which the conductor reads it. Open also fills the
 * pointers that the tests look through afterwards. A switch is made by a tap on the canvas or by
 * calling the conductor directly.
 */
#include <gtest/gtest.h>

#include "menu/UIManager.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "support/game_fixture.h"

namespace {

// A conductor with its two settings buttons, and a camera carrying the music.
class SettingsTest : public EngineTest {
 protected:
  UIManager* conductor = nullptr;
  AudioSource* music = nullptr;
  Image* musicButton = nullptr;
  Image* sfxButton = nullptr;

  void Open() {
    OpenScene([this](Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.tag = "MainCamera";
      cam.AddComponent<Camera>();
      music = &cam.AddComponent<AudioSource>();
      // Starts disabled, so finding it enabled later shows that the conductor turned it on.
      music->SetEnabled(false);
      GameObject& canvas = s.CreateObject("Canvas");
      canvas.transform().SetLocalScale({10.0f / 1920, 10.0f / 1920});
      canvas.AddComponent<RectTransform>().sizeDelta = {1080, 1920};
      canvas.AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
      GameObject& musicObject = s.CreateObject("Music", &canvas.transform());
      // Centred and 200 units wide and high, so on a 1080 by 1920 screen the tap at {540, 960}
      // lands in its middle.
      musicObject.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 0}, {200, 200});
      musicButton = &musicObject.AddComponent<Image>();
      // Reads the conductor member at the tap, not here, where it is not assigned yet.
      musicObject.AddComponent<Button>().onClick = [this] { conductor->MusicBtn(); };
      sfxButton = &s.CreateObject("Sfx", &canvas.transform()).AddComponent<Image>();
      conductor = &canvas.AddComponent<UIManager>();
      conductor->musicOnImg = {"icon_music_on"};
      conductor->musicOffImg = {"icon_music_off"};
      conductor->sfxOnImg = {"icon_sfx_on"};
      conductor->sfxOffImg = {"icon_sfx_off"};
      conductor->musicBtnImg = *musicButton;
      conductor->sfxBtnImg = *sfxButton;
    });
  }
};

TEST_F(SettingsTest, NoSavedSettingsMeanEverythingOn) {
  Open();
  EXPECT_TRUE(UIManager::isMusicOn);
  EXPECT_TRUE(UIManager::isSfxOn);
  EXPECT_TRUE(music->enabled());
  EXPECT_EQ(musicButton->sprite.name, "icon_music_on");
  EXPECT_EQ(sfxButton->sprite.name, "icon_sfx_on");
  EXPECT_EQ(UIManager::refScreenSize, (Vector2{1080, 1920}));
}

TEST_F(SettingsTest, SavedOffSettingsAreShownAndKeepTheMusicSilent) {
  // A stored 0 means off, while a missing key counts as on, as the test above shows.
  PlayerPrefs::SetInt(Keys::MUSIC, 0);
  PlayerPrefs::SetInt(Keys::SFX, 0);
  Open();
  EXPECT_FALSE(UIManager::isMusicOn);
  EXPECT_FALSE(UIManager::isSfxOn);
  EXPECT_FALSE(music->enabled());
  EXPECT_EQ(musicButton->sprite.name, "icon_music_off");
  EXPECT_EQ(sfxButton->sprite.name, "icon_sfx_off");
}

TEST_F(SettingsTest, TogglesFlipTheSettingItsMirrorAndTheTappedButton) {
  Open();
  Press({540, 960});
  Release({540, 960});
  RunFrames(2);
  EXPECT_EQ(musicButton->sprite.name, "icon_music_off") << "the tapped button shows the new state";
  // The default of 1 is the opposite of the expected 0, so a key that was never written fails
  // here.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::MUSIC, 1), 0);
  EXPECT_FALSE(UIManager::isMusicOn);
  EXPECT_FALSE(music->enabled());
  conductor->MusicBtn();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::MUSIC, 1), 1);
  EXPECT_TRUE(music->enabled());

  conductor->SfxBtn();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::SFX, 1), 0);
  EXPECT_FALSE(UIManager::isSfxOn);
  EXPECT_TRUE(music->enabled()) << "the effects toggle leaves the music alone";
  conductor->SfxBtn();
  EXPECT_TRUE(UIManager::isSfxOn);
}

}  // namespace
