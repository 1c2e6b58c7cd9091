#include "platform/services/ads.h"

#include <utility>
#include <vector>

#include "platform/core/loop.h"
#include "platform/core/main_thread.h"
#include "platform/os/log.h"

namespace {

// What the house's sponsor card pays for being watched.
const VideoReward kHouseReward{"revival", 1};

}  // namespace

RewardSubscription::RewardSubscription(RewardSubscription&& other) noexcept
    : video_(std::exchange(other.video_, nullptr)), id_(other.id_) {}

RewardSubscription& RewardSubscription::operator=(RewardSubscription&& other) noexcept {
  if (this != &other) {
    End();
    video_ = std::exchange(other.video_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void RewardSubscription::End() {
  if (video_) video_->Unsubscribe(id_);
  video_ = nullptr;
}

std::optional<VideoFill> VideoFillNamed(std::string_view name) {
  if (name == "house") return VideoFill::House;
  if (name == "none") return VideoFill::None;
  return std::nullopt;
}

RewardedVideo& RewardedVideo::Shared() {
  static RewardedVideo video;
  // Before the game's clock: a video plays on in real time and holds the game under it still.
  static const FrameHook advance =
      FrameLoop::AddHook(FramePlace::BeforeGameClock, [] { video.Advance(Time::unscaledDeltaTime()); });
  return video;
}

RewardSubscription RewardedVideo::SubscribeToReward(RewardHandler handler) {
  const uint64_t id = nextId_++;
  handlers_.emplace(id, std::move(handler));
  return {*this, id};
}

void RewardedVideo::Load(const VideoRequest& /*request*/, const std::string& adUnitId) {
  Debug::Log("Rewarded video requested for ad unit " + adUnitId);
  adUnitId_ = adUnitId;
  // A video loaded on an earlier visit and never shown is still good.
  if (stock_ == Stock::Ready) return;
  stock_ = Stock::Loading;
  loadLeft_ = kLoadSeconds;
}

bool RewardedVideo::IsLoaded() const { return stock_ == Stock::Ready && !showing_; }

void RewardedVideo::Show() {
  if (!IsLoaded()) {
    Debug::Log("Rewarded video not shown: none is loaded");
    return;
  }
  stock_ = Stock::Empty;  // a video plays once
  showing_ = true;
  showLeft_ = kVideoSeconds;
  // The game behind stands still, as an app does under a video: its own clocks must not run out.
  timeScaleBefore_ = Time::timeScale();
  Time::SetTimeScale(0);
  Debug::Log("Rewarded video shown");
  if (presenter_.present) presenter_.present(showLeft_);
}

void RewardedVideo::Close() {
  if (!showing_) return;
  Debug::Log("Rewarded video closed before its end: no reward");
  Finish(false);
}

void RewardedVideo::Advance(float realSeconds) {
  if (stock_ == Stock::Loading && (loadLeft_ -= realSeconds) <= 0) {
    const bool filled = fill_ == VideoFill::House;
    stock_ = filled ? Stock::Ready : Stock::Empty;
    Debug::Log((filled ? "Rewarded video loaded for ad unit " : "Rewarded video not filled for ad unit ") +
               adUnitId_);
  }
  if (!showing_) return;
  // Whatever starts the game's clock again (a scene coming up resets it), the game stays still.
  Time::SetTimeScale(0);
  showLeft_ -= realSeconds;
  if (showLeft_ > 0) {
    if (presenter_.present) presenter_.present(showLeft_);
    return;
  }
  Debug::Log("Rewarded video watched to its end");
  Finish(true);
}

void RewardedVideo::Finish(bool watched) {
  showing_ = false;
  if (presenter_.dismiss) presenter_.dismiss();
  if (!watched) {
    Time::SetTimeScale(timeScaleBefore_);
    return;
  }
  // The game starts again only with the reward in hand, so its clocks cannot end the run first.
  MainThread::Post([this, before = timeScaleBefore_] {
    Time::SetTimeScale(before);
    Report(kHouseReward);
  });
}

void RewardedVideo::Report(const VideoReward& reward) {
  // A handler may end its own subscription (or another's) while the report goes round.
  std::vector<uint64_t> ids;
  for (const auto& entry : handlers_) ids.push_back(entry.first);
  for (uint64_t id : ids) {
    const auto found = handlers_.find(id);
    if (found == handlers_.end()) continue;
    const RewardHandler handler = found->second;
    handler(*this, reward);
  }
}

void RewardedVideo::Reset() {
  fill_ = VideoFill::House;
  stock_ = Stock::Empty;
  loadLeft_ = 0;
  adUnitId_.clear();
  showing_ = false;
  showLeft_ = 0;
  timeScaleBefore_ = 1;
  presenter_ = {};
}
