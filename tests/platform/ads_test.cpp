/*
 * Follows a rewarded video from request to reward on the shared RewardedVideo object: load, wait,
 * show, wait, and then see who was told. Subscriptions are owned handles, so the tests end, move
 * and replace them to see which handlers still get the reward. Showing a video stops game time,
 * and the former time scale has to be back before the handlers run.
 */
#include "platform/services/ads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/loop.h"
#include "support/game_fixture.h"

namespace {

class RewardedVideoTest : public EngineTest {
 protected:
  RewardedVideo& video = RewardedVideo::Shared();

  void SetUp() override {
    // The base fixture is set up first, as OpenScene relies on it.
    EngineTest::SetUp();
    OpenScene();
  }
  void LoadAndWait() {
    video.Load(VideoRequest::Default(), "unit-7");
    // The extra 0.2 seconds keep the end of loading from falling on the last frame.
    RunSeconds(RewardedVideo::kLoadSeconds + 0.2f);
  }
};

TEST_F(RewardedVideoTest, TheRewardReachesEachLiveSubscriptionOnceWithTheGameTimeGivenBack) {
  ASSERT_EQ(&video, &RewardedVideo::Shared()) << "one object for the whole app";
  std::vector<std::string> got;
  // Makes a handler that notes its name, the reward and the time scale at the moment of the call,
  // which shows whether game time was given back before or after.
  const auto note = [&](const char* who) {
    return [&got, who](const RewardedVideo&, const VideoReward& reward) {
      got.push_back(std::string(who) + " " + reward.type + " " + std::to_string(reward.amount) + " at " +
                    std::to_string(Time::timeScale()));
    };
  };
  const RewardSubscription kept = video.SubscribeToReward(note("kept"));
  std::optional<RewardSubscription> dropped(video.SubscribeToReward(note("dropped")));
  RewardSubscription moved = video.SubscribeToReward(note("moved"));
  // The handler has to live on in the handle moved to, and be called once, not twice.
  const RewardSubscription target = std::move(moved);
  {
    RewardSubscription replaced = video.SubscribeToReward(note("replaced"));
    // Assigning ends the subscription held before, and the new one ends with the block, so neither
    // name may turn up in the result.
    replaced = video.SubscribeToReward(note("replacing"));
  }  // both end here

  LoadAndWait();
  ASSERT_TRUE(video.IsLoaded());
  // A value other than 1 tells restoring the former scale apart from resetting it to the default.
  Time::SetTimeScale(0.7f);
  video.Show();
  EXPECT_FALSE(video.IsLoaded()) << "a video plays once";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // Ended while the video is playing: being subscribed when it began is not enough to be told.
  dropped.reset();
  RunSeconds(RewardedVideo::kVideoSeconds + 0.5f);
  EXPECT_EQ(got, (std::vector<std::string>{"kept revival 1.000000 at 0.700000",
                                           "moved revival 1.000000 at 0.700000"}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
}

TEST_F(RewardedVideoTest, WithoutFillNothingIsEverLoadedOrShown) {
  int rewards = 0;
  const RewardSubscription s = video.SubscribeToReward([&](auto&, auto&) { ++rewards; });
  video.SetFill(VideoFill::None);
  LoadAndWait();
  // Much longer than a load takes, so a late fill would be noticed.
  RunSeconds(10);
  EXPECT_FALSE(video.IsLoaded());
  video.Show();
  RunSeconds(RewardedVideo::kVideoSeconds + 0.5f);
  EXPECT_EQ(rewards, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  const auto lines = Logged();
  EXPECT_EQ(lines, (std::vector<std::string>{"Rewarded video requested for ad unit unit-7",
                                             "Rewarded video not filled for ad unit unit-7",
                                             "Rewarded video not shown: none is loaded"}));
}

}  // namespace
