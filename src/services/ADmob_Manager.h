#pragma once

#include "platform/ads.h"
#include "platform/component.h"
#include "platform/ui.h"

// The game's side of the rewarded video: loads one when the game scene starts, lights the revival
// button up when it is ready, shows it on request and turns the reward into the conductor's revival.
class ADmob_Manager : public Component {
 public:
  // The build's ad unit, passed unchanged with every load.
  static const char* AdUnitId();

  Ref<Button> adsBtn;
  RewardedVideo* rewardedVideo = nullptr;  // the service's, shared by the whole app

  void Start() override;
  void LoadRwardedVideo();
  void AdBtnHandler();
  void ShowRewardedVideo();
  void HandleRewardBasedVideoRewarded(const RewardedVideo& sender, const VideoReward& args);

 private:
  // Ends with the component, so that a report after the scene is gone reaches nothing of it.
  RewardSubscription rewardSubscription_;
};
