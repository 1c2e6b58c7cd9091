#include "menu/UIManager.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "run/Keys.h"

namespace {

// The music is the sound source on the main camera.
void EnableMusic(bool on) {
  if (Camera* camera = Camera::main()) {
    if (auto* music = camera->GetComponent<AudioSource>()) music->SetEnabled(on);
  }
}

void ShowOnTapped(const Sprite& sprite) {
  if (GameObject* tapped = UI::lastTapped()) {
    if (auto* image = tapped->GetComponent<Image>()) image->sprite = sprite;
  }
}

}  // namespace

void UIManager::Awake() {
  Time::SetTimeScale(1);
  CheckBtnsSprite();
  ResolutionStuff();
}

void UIManager::CheckBtnsSprite() {
  isMusicOn = PlayerPrefs::GetInt(Keys::MUSIC, 1) == 1;
  if (musicBtnImg) musicBtnImg->sprite = isMusicOn ? musicOnImg : musicOffImg;
  EnableMusic(isMusicOn);

  isSfxOn = PlayerPrefs::GetInt(Keys::SFX, 1) == 1;
  if (sfxBtnImg) sfxBtnImg->sprite = isSfxOn ? sfxOnImg : sfxOffImg;
}

void UIManager::ResolutionStuff() {
  if (const auto* scaler = GetComponent<CanvasScaler>()) refScreenSize = scaler->referenceResolution;
}

void UIManager::MusicBtn() {
  const bool wasOn = PlayerPrefs::GetInt(Keys::MUSIC, 1) == 1;
  PlayerPrefs::SetInt(Keys::MUSIC, wasOn ? 0 : 1);
  ShowOnTapped(wasOn ? musicOffImg : musicOnImg);
  EnableMusic(!wasOn);
  isMusicOn = !wasOn;
}

void UIManager::SfxBtn() {
  const bool wasOn = PlayerPrefs::GetInt(Keys::SFX, 1) == 1;
  PlayerPrefs::SetInt(Keys::SFX, wasOn ? 0 : 1);
  isSfxOn = !wasOn;
  ShowOnTapped(wasOn ? sfxOffImg : sfxOnImg);
}
