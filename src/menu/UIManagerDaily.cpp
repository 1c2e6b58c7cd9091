#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/os/clock.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "services/NotificationHandler.h"

namespace {

constexpr const char* kCanCollectReward = "canCollectReward";

// What each day of a series gives; later days give nothing.
struct DailyReward {
  int coins = 0;     // counted up on the label
  int diamonds = 0;  // shown at once
};

constexpr std::array<DailyReward, 6> kRewards{{{100, 0}, {250, 0}, {500, 0}, {1000, 0}, {0, 1}, {0, 2}}};

// Hours, minutes and seconds, each at least two digits; the hours do not wrap at a day.
std::string Countdown(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return text;
}

constexpr int64_t kWait = UIManager::DURATION_BETWEEN_REWARDS_TIMESTAMP;

// A stamp that is no time at all (not a number, or past what 64 bits hold) is due now.
int64_t StampOf(float stored, int64_t now) {
  if (!std::isfinite(stored) || stored < -0x1p63f || stored >= 0x1p63f) return now;
  return static_cast<int64_t>(stored);
}

// A stamp more than a wait ahead was set before the clock was put back: it waits one wait from now,
// and is saved so, or every launch would start a whole wait again until the clock caught up.
int64_t NoFurtherThanAWait(int64_t stamp, int64_t now) {
  if (stamp <= now + kWait) return stamp;
  PlayerPrefs::SetFloat(Keys::NEXT_TIME_STAMP_REWARD, static_cast<float>(now + kWait));
  return now + kWait;
}

// Seconds until `stamp`, without overflow for a stamp in the far past.
int64_t SecondsLeft(int64_t stamp, int64_t now) { return stamp > now ? stamp - now : 0; }

}  // namespace

void UIManager::LoadDailyRewardState() {
  // An index past the covers (or below the first) would name a day that has no cover or reward.
  const int lastDay = std::max(0, static_cast<int>(dailyRewardCovers.size()) - 1);
  dayInRowReward = std::clamp(PlayerPrefs::GetInt(Keys::DAY_IN_ROW_REWARD, 0), 0, lastDay);
  const int64_t now = Clock::UtcNowSeconds();
  const float stored = PlayerPrefs::GetFloat(Keys::NEXT_TIME_STAMP_REWARD, static_cast<float>(now));
  nextTimeStampReward = NoFurtherThanAWait(StampOf(stored, now), now);
}

void UIManager::DailyRewardTimer() {
  const int64_t now = Clock::UtcNowSeconds();
  if (now - kWait > nextTimeStampReward) dayInRowReward = 0;
  for (int day = 0; day <= dayInRowReward && day < static_cast<int>(dailyRewardCovers.size()); ++day) {
    if (Image* cover = dailyRewardCovers[static_cast<size_t>(day)].get()) cover->SetEnabled(false);
  }
  StartRoutine(launchTimer());
}

// The clock is read again after every second: waits in game time fall behind the wall clock
// whenever a frame stalls or the device sleeps.
Routine UIManager::launchTimer() {
  int64_t left = SecondsLeft(nextTimeStampReward, Clock::UtcNowSeconds());
  while (left > 0) {
    co_await Wait(1);
    const int64_t now = Clock::UtcNowSeconds();
    nextTimeStampReward = NoFurtherThanAWait(nextTimeStampReward, now);
    left = SecondsLeft(nextTimeStampReward, now);
    if (left > 0 && collectRewardTxt) collectRewardTxt->text = Countdown(left);
  }
  CollectRewardInitializer();
}

void UIManager::CollectRewardInitializer() {
  if (collectRewardTxt) collectRewardTxt->text = "Collect Reward";
  if (myAnim) myAnim->SetBool(kCanCollectReward, true);
}

void UIManager::CollectRewardBtn() {
  if (!myAnim || !myAnim->GetBool(kCanCollectReward)) return;
  const auto day = static_cast<size_t>(dayInRowReward);
  if (FireWorks && day < dailyRewardCovers.size() && dailyRewardCovers[day]) {
    GameObject& fireworks =
        Instantiate(FireWorks, dailyRewardCovers[day]->transform().position(), 0, nullptr);
    Destroy(fireworks, 3);
  }
  {
    // The reward, the next day and the next stamp are saved together or not at all.
    PlayerPrefs::Batch batch;
    if (day < kRewards.size()) {
      const DailyReward& reward = kRewards[day];
      if (reward.coins > 0) StartRoutine(increaseMoneyAnimation(reward.coins));
      if (reward.diamonds > 0) AddDiamonds(reward.diamonds);
    }
    if (dayInRowReward < static_cast<int>(dailyRewardCovers.size()) - 1) {
      ++dayInRowReward;
      PlayerPrefs::SetInt(Keys::DAY_IN_ROW_REWARD, dayInRowReward);
    }
    nextTimeStampReward = Clock::UtcNowSeconds() + DURATION_BETWEEN_REWARDS_TIMESTAMP;
    PlayerPrefs::SetFloat(Keys::NEXT_TIME_STAMP_REWARD, static_cast<float>(nextTimeStampReward));
  }
  myAnim->SetBool(kCanCollectReward, false);
  if (notifHandler) notifHandler->StartNotificationEvent();
  DailyRewardTimer();
}
