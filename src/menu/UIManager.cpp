#include "menu/UIManager.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "run/Keys.h"

namespace {

Image* TappedImage() {
  GameObject* tapped = UI::lastTapped();
  return tapped ? tapped->GetComponent<Image>() : nullptr;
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
  SwitchMusic(isMusicOn);

  isSfxOn = PlayerPrefs::GetInt(Keys::SFX, 1) == 1;
  if (sfxBtnImg) sfxBtnImg->sprite = isSfxOn ? sfxOnImg : sfxOffImg;
}

void UIManager::ResolutionStuff() {
  if (const auto* scaler = GetComponent<CanvasScaler>()) refScreenSize = scaler->referenceResolution;
}

void UIManager::SwitchMusic(bool on) {
  if (Camera* camera = Camera::main()) {
    if (auto* music = camera->GetComponent<AudioSource>()) music->SetEnabled(on);
  }
}

void UIManager::Update() {
  if (Input::GetKeyDown(Key::Mute)) ToggleMusic(musicBtnImg.get());
}

void UIManager::MusicBtn() { ToggleMusic(TappedImage()); }

void UIManager::ToggleMusic(Image* shownOn) {
  const bool wasOn = PlayerPrefs::GetInt(Keys::MUSIC, 1) == 1;
  PlayerPrefs::SetInt(Keys::MUSIC, wasOn ? 0 : 1);
  if (shownOn) shownOn->sprite = wasOn ? musicOffImg : musicOnImg;
  SwitchMusic(!wasOn);
  isMusicOn = !wasOn;
}

void UIManager::SfxBtn() {
  const bool wasOn = PlayerPrefs::GetInt(Keys::SFX, 1) == 1;
  PlayerPrefs::SetInt(Keys::SFX, wasOn ? 0 : 1);
  isSfxOn = !wasOn;
  if (Image* shownOn = TappedImage()) shownOn->sprite = wasOn ? sfxOffImg : sfxOnImg;
}
