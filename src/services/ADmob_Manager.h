#pragma once

#include "platform/core/component.h"
#include "platform/core/ui.h"
#include "platform/services/ads.h"

// The game's side of the rewarded video: loads one when the game scene starts, keeps the revival
// button lit exactly while a video is ready, shows it on request and turns the reward into the
// conductor's revival.
class ADmob_Manager : public Component {
 public:
  // The build's ad unit, passed unchanged with every load.
  static const char* AdUnitId();

  Ref<Button> adsBtn;
  RewardedVideo* rewardedVideo = nullptr;  // the service's, shared by the whole app

  void Start() override;
  void Update() override;
  void LoadRwardedVideo();
  void AdBtnHandler();
  void ShowRewardedVideo();
  void HandleRewardBasedVideoRewarded(const RewardedVideo& sender, const VideoReward& args);

 private:
  // Ends with the component, so that a report after the scene is gone reaches nothing of it.
  RewardSubscription rewardSubscription_;
  Color unlitTint_ = Color::White();  // the button's look as the scene setup left it
};
