/*
 * Starts up either scene, then answers its buttons by playing panel animations, switching settings
 * or changing scene. The start-up applies the stored sound settings in both scenes, but loads the
 * wallet, statistics and daily reward only in the menu. Settings are read from the store at each
 * toggle and written straight back. Scene changes share one flag, so the first request wins; those
 * that load in the background are held back until ready and then let in by a routine.
 */
#include "menu/UIManager.h"

#include <memory>
#include <string_view>

#include "menu/SettingNotice.h"
#include "menu/SupportivePplList.h"
#include "platform/core/audio.h"
#include "platform/core/decimal.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"

namespace {

constexpr std::string_view kMainMenu = "MainMenu";
constexpr const char* kMainGame = "MainGame";

// A loader's progress may stop a rounding short of 0.9 while it holds the scene back.
constexpr float kReadyProgress = 0.9f - 1e-4f;

// Gives null when nothing was tapped or the tapped object has no image; callers then skip the
// picture.
Image* TappedImage() {
  GameObject* tapped = UI::lastTapped();
  return tapped ? tapped->GetComponent<Image>() : nullptr;
}

std::string Decimal(float value) { return ShortestDecimal(value); }

// Lets the loaded scene in once it is ready; the scene change then ends this routine.
Routine ActivateWhenReady(std::shared_ptr<AsyncOperation> operation) {
  // The routine holds its own share of the operation, which keeps it alive across the frames it
  // waits.
  while (!operation->isDone) {
    if (operation->progress >= kReadyProgress) operation->allowSceneActivation = true;
    co_await NextFrame();
  }
}

}  // namespace

void UIManager::Awake() {
  // Undoes a stopped clock left by the scene before, for instance when a paused run was left for
  // home.
  Time::SetTimeScale(1);
  CheckBtnsSprite();
  ResolutionStuff();
  // The conductor's own scene: a scene's objects wake only once it has become the active one.
  if (scene().name() != kMainMenu) return;
  LoadCoinsData();
  LoadStatsInGame();
  DailyRewardTimer();
  Manager::speed = Manager::realSpeed;  // the menu's starfield drifts at it
  if (scoreText) scoreText->text = "Best : " + std::to_string(bestScore);
}

void UIManager::CheckBtnsSprite() {
  // A missing key counts as on, so sound plays until the player switches it off.
  isMusicOn = PlayerPrefs::GetInt(Keys::MUSIC, 1) == 1;
  if (musicBtnImg) musicBtnImg->sprite = isMusicOn ? musicOnImg : musicOffImg;
  SwitchMusic(isMusicOn);

  isSfxOn = PlayerPrefs::GetInt(Keys::SFX, 1) == 1;
  if (sfxBtnImg) sfxBtnImg->sprite = isSfxOn ? sfxOnImg : sfxOffImg;
}

void UIManager::ResolutionStuff() {
  // Without a scaler the class-wide size keeps its earlier value.
  if (const auto* scaler = GetComponent<CanvasScaler>()) refScreenSize = scaler->referenceResolution;
}

void UIManager::SwitchMusic(bool on) {
  if (Camera* camera = Camera::main()) {
    if (auto* music = camera->GetComponent<AudioSource>()) music->SetEnabled(on);
  }
}

void UIManager::Update() {
  // A key press taps no button, so the known music button is passed along to have its picture
  // changed.
  if (Input::GetKeyDown(Key::Mute)) ToggleMusic(musicBtnImg.get());
}

void UIManager::MusicBtn() { ToggleMusic(TappedImage()); }

// The picture is optional: the setting, the sound and the notice change even when there is none to
// show it on.
void UIManager::ToggleMusic(Image* shownOn) {
  // With no stored value this reads as on, so the first toggle stores 0 and switches the music
  // off.
  const bool wasOn = PlayerPrefs::GetInt(Keys::MUSIC, 1) == 1;
  PlayerPrefs::SetInt(Keys::MUSIC, wasOn ? 0 : 1);
  if (shownOn) shownOn->sprite = wasOn ? musicOffImg : musicOnImg;
  SwitchMusic(!wasOn);
  isMusicOn = !wasOn;
  if (settingNotice) settingNotice->Show(isMusicOn ? "Music on" : "Music off");
}

void UIManager::SfxBtn() {
  const bool wasOn = PlayerPrefs::GetInt(Keys::SFX, 1) == 1;
  PlayerPrefs::SetInt(Keys::SFX, wasOn ? 0 : 1);
  isSfxOn = !wasOn;
  if (Image* shownOn = TappedImage()) shownOn->sprite = wasOn ? sfxOffImg : sfxOnImg;
  if (settingNotice) settingNotice->Show(isSfxOn ? "Sounds on" : "Sounds off");
}

// The first launch leaves its key and shows the link panel. Later launches may show the rate-us
// offer instead, as long as its colour is still locked.
void UIManager::FirstOpenCheck() {
  if (PlayerPrefs::HasKey(Keys::FIRST_TIME_GAME_OPEN)) {
    // The same form of key that a colour's lock looks for: the colour code followed by the quest
    // suffix.
    const std::string rateUsQuest = std::string(rateUsColorCode) + std::string(Keys::QUEST);
    // The upper bound is left out, so the draw is 0 to 4 and the offer comes up about one time in
    // five.
    if (Random::Range(0, 5) == 0 && !PlayerPrefs::HasKey(rateUsQuest))
      ShowRateUsPanel("Rate us and unlock an exclusive <color=#FFFFFFFF>color</color>");
    return;
  }
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  ShowLinkAlertPanel();
}

void UIManager::ShopBtn() {
  Play("ShopShow");
  PlayPreview("PlayerAnimationr");
  // The shop opens without going through HideOptionPanel; were the flag left set, the next tap on
  // the options button would hide a panel instead of opening it.
  isOptionOpen = false;
  StartRoutine(PutSImgToRightPlaceAfterPeriod());
}

void UIManager::ReturnButtonFromShopToMenu() {
  Play("ReturnShopToMenu");
  PlayPreview("PlayerLeaveShopToMenuReturn");
}

void UIManager::ShopToUpgradeMenuButton() {
  Play("ShopToUpgradesMenu");
  PlayPreview("PlayerLeaveShopToMenuReturn");
}

void UIManager::UpgradeToShop() {
  Play("UpgradeToShop");
  PlayPreview("PlayerAnimationr");
  // The upgrades open straight from home too, so this may be the shop's first showing.
  StartRoutine(PutSImgToRightPlaceAfterPeriod());
}

void UIManager::ReturnUpgradeToMenu() {
  Play("ReturnUpgradeToMenu");
  PlayPreview("PlayerLeaveShopToMenuReturn");
}

void UIManager::ShopToCoinsShopPanl() { Play("ShopToCoinsShop"); }

void UIManager::UpgradeToCoinsShop() { Play("UpgradeToCoinsShop"); }

void UIManager::OptiontBtn() {
  // One button both opens and closes the panel, and the flag tells which is due.
  if (isOptionOpen) {
    HideOptionPanel();
    return;
  }
  isOptionOpen = true;
  Play("OptionsMenu");
}

void UIManager::HideOptionPanel() {
  isOptionOpen = false;
  Play("HideOptionsMenu");
}

void UIManager::GiftBtn() { Play("ShowDailyReward"); }

void UIManager::ReturnGiftBtn() { Play("HideDailyReward"); }

void UIManager::ShowCreditPanel() {
  Play("ShowCreditPanel");
  // Shuffled again at each showing.
  if (creditManager) creditManager->ScrumbleList();
}

void UIManager::HideCreditPanel() { Play("HideCreditPanel"); }

void UIManager::HowToPlayBtn() {
  ShowAlertMsg("How to play",
               "The game is pretty <color=#8EE773>simple</color> and doesn't require a tutorial to get it",
               false);
}

void UIManager::HideAlerMsg() { Play("HideAlertMsg"); }

void UIManager::HideBigAlerMsg() { Play("HideBigAlertMsg"); }

void UIManager::HideLinkAlertPanel() { Play("HideLinksPanel"); }

void UIManager::LoadScene(const std::string& sceneName) {
  // Further requests are dropped once a load has begun; the next scene's conductor starts with the
  // flag down.
  if (loading_) return;
  loading_ = true;
  StartRoutine(LoadSceneRoutine(sceneName));
}

// The name is taken by value because the routine outlives the call: StartBtn passes a temporary
// string that is gone by the time the routine resumes.
Routine UIManager::LoadSceneRoutine(std::string sceneName) {
  if (loadingTxt) loadingTxt->SetActive(true);
  // One frame passes first, so the loading text can appear before the load begins.
  co_await NextFrame();
  auto operation = SceneManager::LoadSceneAsync(sceneName);
  // Held back here so that the scene comes in only when ActivateWhenReady sees it loaded.
  operation->allowSceneActivation = false;
  Debug::Log("Pro :" + Decimal(operation->progress));
  StartRoutine(ActivateWhenReady(operation));
}

void UIManager::StartBtn() { LoadScene(kMainGame); }

// The conductor's scene is the active one whenever a button can be tapped.
void UIManager::RetryBtn() {
  if (loading_) return;
  loading_ = true;
  Time::SetTimeScale(1);
  // Loads the conductor's own scene again, by its place in the build order.
  auto operation = SceneManager::LoadSceneAsync(scene().buildIndex());
  operation->allowSceneActivation = false;
  StartRoutine(ActivateWhenReady(operation));
}

void UIManager::Home() {
  if (loading_) return;
  loading_ = true;
  // Goes to the scene just before this one in the build order, so from index 1 to index 0. It is
  // loaded directly, with no loading text and no activation to wait for.
  SceneManager::LoadScene(scene().buildIndex() - 1);
}
