#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/geometry.h"
#include "platform/ui.h"

// The menu conductor; the game scene holds one too, for the start-up that both scenes share.
// Its class-wide values outlive scene changes and are read by the run.
class UIManager : public Component {
 public:
  static inline bool isMusicOn = false;
  static inline bool isSfxOn = false;
  static inline Vector2 refScreenSize{0, 0};
  static inline int16_t reachedLevel = 1;

  Sprite musicOnImg, musicOffImg, sfxOnImg, sfxOffImg;
  Ref<Image> musicBtnImg;
  Ref<Image> sfxBtnImg;

  void Awake() override;
  // M on a keyboard toggles the music as its button does.
  void Update() override;

  void CheckBtnsSprite();
  void ResolutionStuff();
  void MusicBtn();
  void SfxBtn();

  // The music is the sound source on the main camera.
  static void SwitchMusic(bool on);

 private:
  void ToggleMusic(Image* shownOn);
};
