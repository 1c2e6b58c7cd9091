#include "services/ADmob_Manager.h"

#include <string>

#include "platform/core/decimal.h"
#include "platform/core/scene.h"
#include "platform/os/log.h"
#include "run/Manager.h"

namespace {

// The shortest decimal that reads back as the same number: 1 is "1", a half is "0.5".
std::string Decimal(double value) { return ShortestDecimal(value); }

}  // namespace

const char* ADmob_Manager::AdUnitId() { return SUMFALL_AD_UNIT_ID; }

void ADmob_Manager::Start() {
  rewardedVideo = &RewardedVideo::Shared();
  rewardSubscription_ = rewardedVideo->SubscribeToReward(
      [self = Ref<ADmob_Manager>(this)](const RewardedVideo& sender, const VideoReward& reward) {
        if (self) self->HandleRewardBasedVideoRewarded(sender, reward);
      });
  if (adsBtn) {
    if (const auto* image = adsBtn->GetComponent<Image>()) unlitTint_ = image->color;
  }
  LoadRwardedVideo();
}

// A video is ready or not from one frame to the next: it may load while the panel shows, and once
// shown, whether watched or closed early, it is gone.
void ADmob_Manager::Update() {
  if (!rewardedVideo || !adsBtn) return;
  const bool ready = rewardedVideo->IsLoaded();
  if (ready == adsBtn->interactable) return;
  if (ready) {
    AdBtnHandler();
    return;
  }
  adsBtn->interactable = false;
  if (auto* image = adsBtn->GetComponent<Image>()) image->color = unlitTint_;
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
