#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What a viewer earned by watching a video to its end.
struct VideoReward {
  std::string type;
  double amount = 0;
};

// What is asked of the service with a load; the game adds nothing to the defaults.
class VideoRequest {
 public:
  static VideoRequest Default() { return {}; }

 private:
  VideoRequest() = default;
};

class RewardedVideo;

// A subscription to the reward report, ended when the token goes (or is moved over).
class RewardSubscription {
 public:
  RewardSubscription() = default;
  RewardSubscription(RewardedVideo& video, uint64_t id) : video_(&video), id_(id) {}
  ~RewardSubscription() { End(); }
  RewardSubscription(RewardSubscription&& other) noexcept;
  RewardSubscription& operator=(RewardSubscription&& other) noexcept;
  RewardSubscription(const RewardSubscription&) = delete;
  RewardSubscription& operator=(const RewardSubscription&) = delete;

 private:
  void End();
  RewardedVideo* video_ = nullptr;
  uint64_t id_ = 0;
};

// Where a video comes from. The house fills every request with a sponsor card of the game's own;
// none fills nothing, as a service with no video to offer.
enum class VideoFill { House, None };
std::optional<VideoFill> VideoFillNamed(std::string_view name);

// The rewarded-video service. There is no advertiser here: a shown video is the house's sponsor
// card, on screen for a while, with a countdown the viewer may cut short. A load answers later, in
// real time, and the reward comes only when the countdown ends. Everything runs on the main loop;
// the reward report is posted to it so that it reaches the scene between frames' steps.
class RewardedVideo {
 public:
  static constexpr float kLoadSeconds = 1.5f;
  static constexpr float kVideoSeconds = 5;

  using RewardHandler = std::function<void(const RewardedVideo& sender, const VideoReward& reward)>;
  // The card's look belongs to the scene setup: it is told how long is left each frame the card
  // shows, and when it goes.
  struct Presenter {
    std::function<void(float secondsLeft)> present;
    std::function<void()> dismiss;
  };

  // One object for the whole app, the same on every call.
  static RewardedVideo& Shared();

  [[nodiscard]] RewardSubscription SubscribeToReward(RewardHandler handler);
  // Returns at once; the video is ready kLoadSeconds later, or never without a fill.
  void Load(const VideoRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  // Puts the ready video over the game, which stands still under it as under any other app.
  void Show();
  // The viewer closes the card before its end: nothing is earned.
  void Close();

  void SetFill(VideoFill fill) { fill_ = fill; }
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // The frame loop's real time, unscaled: loads answer and the card counts down with it.
  void Advance(float realSeconds);
  // Back to a fresh process's fill, stock and card (a test starting over); subscriptions stay
  // with their tokens.
  void Reset();

 private:
  friend class RewardSubscription;
  enum class Stock { Empty, Loading, Ready };
  RewardedVideo() = default;
  void Unsubscribe(uint64_t id) { handlers_.erase(id); }
  void Finish(bool watched);
  void Report(const VideoReward& reward);

  VideoFill fill_ = VideoFill::House;
  Stock stock_ = Stock::Empty;
  float loadLeft_ = 0;
  std::string adUnitId_;
  bool showing_ = false;
  float showLeft_ = 0;
  float timeScaleBefore_ = 1;
  Presenter presenter_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, RewardHandler> handlers_;
};
