#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/anim.h"
#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/geometry.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"
#include "platform/core/ui.h"

class ColorChanger;
class NotificationHandler;
class SettingNotice;
class SupportivePplList;

// The menu conductor; the game scene holds one too, for the start-up that both scenes share.
// Its class-wide values outlive scene changes and are read by the run.
class UIManager : public Component {
 public:
  Ref<GameObject> LevelStuffPanel;
  Template FireWorks;
  Ref<GameObject> loadingTxt;
  Ref<Label> scoreText;
  Ref<Label> coinsAmountTxt, diamondAmountTxt;
  Sprite musicOnImg, musicOffImg, sfxOnImg, sfxOffImg;
  Ref<Image> musicBtnImg;
  Ref<Image> sfxBtnImg;
  // Says for a moment what a settings button or M has just switched.
  Ref<SettingNotice> settingNotice;
  Ref<Animator> myAnim;
  Ref<Animator> playerAnimatior;
  Ref<ColorChanger> colChangeScript;
  Ref<SupportivePplList> creditManager;
  Ref<Animator> lastAnimatorPowUpDetail;
  Ref<Label> alertTitle, alertMsg;
  Ref<Label> bisgMsgalertTitle, bisgMsgalertMsg, statsMsgTxt;
  Ref<Label> linkPanelTitleTxt, linkMsgPanelTxt;
  Ref<GameObject> linkBtn;
  Ref<Label> expValuesTxt, myLevelValuesTxt;
  Ref<Image> myLevelProgressBar;
  std::vector<int32_t> priceOfUpgradeDependingOnLvl;
  std::vector<Ref<Image>> dailyRewardCovers;
  Ref<Label> collectRewardTxt;
  Ref<NotificationHandler> notifHandler;
  static inline Vector2 refScreenSize{0, 0};
  Ref<Image> levelImg;
  Ref<Label> levelReachedTxt;
  static inline int16_t reachedLevel = 1;
  int32_t coinsAmount = 0, diamondAmount = 0;
  static inline bool isSfxOn = false;
  static inline bool isMusicOn = false;
  int32_t totCoinsCollectedSinceYourFirstPlay = 0, totBoostsCollected = 0, totMagnetCollected = 0,
          totSlowMowCollected = 0, totShieldCollected = 0, totBulletCollected = 0, totEyeCollected = 0,
          bestScore = 0, totRarePatternSolved = 0, totDeaths = 0;
  int32_t dayInRowReward = 0;
  int64_t nextTimeStampReward = 0;
  std::string link, linkColorQuestCode;
  bool isOptionOpen = false;
  static constexpr int64_t DURATION_BETWEEN_REWARDS_TIMESTAMP = 86400;
  static constexpr const char* rateUsColorCode = "FFFFFFFF";

  // The store page the rate-us offer opens: a build setting.
  static const char* StorePageAddress();

  void Awake() override;
  // M on a keyboard toggles the music as its button does.
  void Update() override;

  // Settings, in both scenes.
  void CheckBtnsSprite();
  void ResolutionStuff();
  void MusicBtn();
  void SfxBtn();
  // The music is the sound source on the main camera.
  static void SwitchMusic(bool on);

  // Panels.
  void ShopBtn();
  void ReturnButtonFromShopToMenu();
  void ShopToUpgradeMenuButton();
  void UpgradeToShop();
  void ReturnUpgradeToMenu();
  void ShopToCoinsShopPanl();
  void UpgradeToCoinsShop();
  void OptiontBtn();
  void HideOptionPanel();
  void GiftBtn();
  void ReturnGiftBtn();
  void ShowCreditPanel();
  void HideCreditPanel();
  void HowToPlayBtn();
  void HideAlerMsg();
  void HideBigAlerMsg();
  void HideLinkAlertPanel();

  // Alerts.
  void ShowAlertMsg(const std::string& msgTitle, const std::string& msgToShow, bool isLevel);
  void ShowBigAlertMsg(const std::string& msgTitle, const std::string& msgToShow,
                       const std::string& statsValueMsg);
  void ShowLinkAlertPanel();
  void ShowLinkAlertPanel(const std::string& msgTitle, const std::string& msgToShow, const std::string& link,
                          const std::string& linkColorQuestCode);

  // Scene changes.
  void LoadScene(const std::string& sceneName);
  void StartBtn();
  void RetryBtn();
  void Home();

  // Wallet.
  void LoadCoinsData();
  void AddCoins(int amount);
  void AddDiamonds(int amount);
  void BuyFromCoins(int price);
  void BuyFromDiamonds(int price);
  void ExchangeCoins(int amount);
  Routine increaseMoneyAnimation(int price);
  Routine decreaseMoneyAnimation(int price);
  Routine decreaseDiamondsAnimation(int price);

  // Level and statistics.
  void LoadStatsInGame();
  void levelReachedDependingOnExp();
  static int expNeededToReachLevel(int levelToReach);
  void ShowMyLevelStatsBtn();
  void ShowStats();

  // Daily reward.
  void DailyRewardTimer();
  Routine launchTimer();
  void CollectRewardInitializer();
  void CollectRewardBtn();

  // Shop, colours and upgrades.
  Routine PutSImgToRightPlaceAfterPeriod();
  void RateUsBtn();
  void VisitLink();
  Routine DisplayFakeVerificationMsg();
  void ShowPowUpDetails();
  void HidePowUpDetails();

 private:
  void ToggleMusic(Image* shownOn);
  void FirstOpenCheck();
  // The daily reward's index and time stamp, read during the start-up.
  void LoadDailyRewardState();
  void ShowRateUsPanel(const std::string& message);
  Routine LoadSceneRoutine(std::string sceneName);
  void Play(const char* state);
  void PlayPreview(const char* state);

  // A scene change has been asked for: one at a time, so that a second tap on PLAY starts no other.
  bool loading_ = false;
};
