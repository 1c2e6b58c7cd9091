/*
 * Connects the shared rewarded video to the game. Start must run before a load, as it fetches the
 * service and subscribes to rewards; from then on AdBtnHandler and ShowRewardedVideo act only when
 * a video is loaded, and a reward ends in Manager's Revive.
 */
#include "services/ADmob_Manager.h"

#include <string>

#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "run/Manager.h"

namespace {

// The shortest decimal that reads back as the same number: 1 is "1", a half is "0.5".
std::string Decimal(double value) { return ShortestDecimal(value); }

}  // namespace

const char* ADmob_Manager::AdUnitId() { return SUMFALL_AD_UNIT_ID; }

void ADmob_Manager::Start() {
  rewardedVideo = &RewardedVideo::Shared();
  // Subscribing comes before the load, so no reward can arrive unheard. The callback checks its
  // Ref because the service outlives this component.
  rewardSubscription_ = rewardedVideo->SubscribeToReward(
      [self = Ref<ADmob_Manager>(this)](const RewardedVideo& sender, const VideoReward& reward) {
        if (self) self->HandleRewardBasedVideoRewarded(sender, reward);
      });
  LoadRwardedVideo();
}

void ADmob_Manager::LoadRwardedVideo() { rewardedVideo->Load(VideoRequest::Default(), AdUnitId()); }

void ADmob_Manager::AdBtnHandler() {
  if (!rewardedVideo || !rewardedVideo->IsLoaded() || !adsBtn) return;
  adsBtn->interactable = true;
  if (auto* image = adsBtn->GetComponent<Image>()) image->color = {1, 1, 1, 1};
}

void ADmob_Manager::ShowRewardedVideo() {
  if (rewardedVideo && rewardedVideo->IsLoaded()) rewardedVideo->Show();
}

void ADmob_Manager::HandleRewardBasedVideoRewarded(const RewardedVideo& /*sender*/, const VideoReward& args) {
  // The amount and type are only logged: a reward of any size brings one revival.
  Debug::Log("HandleRewardBasedVideoRewarded event received for " + Decimal(args.amount) + " " + args.type);
  if (Manager* manager = scene().FindObjectOfType<Manager>()) manager->Revive();
}
