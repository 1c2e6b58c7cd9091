#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/scene.h"
#include "platform/os/clock.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "support/menu_fixture.h"

namespace {

// The fixture's clock: a multiple of 128 s, so that stamps a whole number of days away survive
// the store's single-precision reals exactly.
constexpr int64_t kStart = 1'767'225'600;
// A day is 675 steps of 128 s, so kStart plus whole days is stored without rounding.
constexpr int64_t kDay = 86400;
// An hour is not a multiple of 128 s: kStart + 3600 is stored as kStart + 3584.
constexpr int64_t kHour = 3600;

class DailyRewardTest : public ConductorTest {
 protected:
  std::vector<Image*> covers;
  Label* collect = nullptr;
  Label* coins = nullptr;
  Label* diamonds = nullptr;

  void Open() {
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
    OpenMenu([this](Scene& s, UIManager& c) {
      // Some tests open the menu several times, and the pointers from the previous scene must not
      // stay in the list.
      covers.clear();
      for (int day = 0; day < 6; ++day) {
        GameObject& cover = s.CreateObject("Cover" + std::to_string(day), canvas);
        // The covers stand 200 units apart, so the position of the fireworks tells which day they
        // belong to.
        cover.transform().SetLocalPosition({-500.0f + 200.0f * static_cast<float>(day), 300});
        covers.push_back(&cover.AddComponent<Image>());
        c.dailyRewardCovers.push_back(*covers.back());
      }
      collect = &AddLabel("Collect", "Collect");
      coins = &AddLabel("Coins");
      diamonds = &AddLabel("Diamonds");
      c.collectRewardTxt = *collect;
      c.coinsAmountTxt = *coins;
      c.diamondAmountTxt = *diamonds;
      // The conductor gets a name and a factory, and the object made carries the same name, which
      // is how the test finds it in the scene.
      c.FireWorks = {"FireWorks",
                     [](Scene& scene) -> GameObject& { return scene.CreateObject("FireWorks"); }};
    });
  }

  bool Collectable() const { return menu->GetBool("canCollectReward"); }

  // Seconds go by on the wall clock and in game time alike.
  void Pass(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      // The clock moves before the frames run, so the ten frames of 0.1 s already see the new
      // second.
      Clock::AdvanceVirtual(1);
      RunFrames(10, 0.1f);
    }
  }

  // Collects and lets the count-up finish; what the wallet gained.
  std::pair<int, int> Collect() {
    const int coinsBefore = conductor->coinsAmount, diamondsBefore = conductor->diamondAmount;
    conductor->CollectRewardBtn();
    Pass(2);
    return {conductor->coinsAmount - coinsBefore, conductor->diamondAmount - diamondsBefore};
  }

  // True stands for a cover that is still on, so a day already reached reads false.
  std::vector<bool> Covered() const {
    std::vector<bool> out;
    for (const Image* cover : covers) out.push_back(cover->enabled());
    return out;
  }
};

TEST_F(DailyRewardTest, TheFirstRewardComesWithin64SecondsAndTheNextOneADayLater) {
  Clock::UseVirtual(kStart + 100);  // read back as a real, the default stamp lies 28 s ahead
  Open();
  EXPECT_FALSE(Collectable());
  Pass(1);
  EXPECT_EQ(collect->text, "00:00:27");
  conductor->CollectRewardBtn();
  EXPECT_EQ(conductor->coinsAmount, 0) << "a tap while waiting does nothing";
  // With the second before it this makes 64 s, the longest wait rounding to a multiple of 128 s
  // can cause. The clock is then at kStart + 164, past the stamp at kStart + 128.
  Pass(63);
  ASSERT_TRUE(Collectable());
  EXPECT_EQ(collect->text, "Collect Reward");

  const int64_t collectedAt = Clock::UtcNowSeconds();
  // The button is called directly because the Collect helper would let two seconds pass before the
  // checks below.
  conductor->CollectRewardBtn();
  EXPECT_FALSE(Collectable());
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 100);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DAY_IN_ROW_REWARD), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::NEXT_TIME_STAMP_REWARD),
                  static_cast<float>(collectedAt + kDay));
  // A Ref turns false once its object is destroyed, which the last fireworks check relies on.
  Ref<GameObject> fireworks(SceneManager::GetActiveScene()->Find("FireWorks"));
  ASSERT_TRUE(fireworks);
  EXPECT_EQ(fireworks->transform().position(), covers[0]->transform().position());

  // The running countdown uses the exact time. The stored stamp is rounded down by 36 s, from 164
  // to 128 past the day, and would give 23:59:23 here.
  Pass(1);
  EXPECT_EQ(collect->text, "23:59:59");
  Pass(1);
  EXPECT_EQ(collect->text, "23:59:58");
  EXPECT_EQ(coins->text, "100");
  EXPECT_TRUE(fireworks);
  Pass(1);
  EXPECT_FALSE(fireworks) << "the fireworks last 3 s";
  EXPECT_EQ(Covered(), (std::vector<bool>{false, false, true, true, true, true}));
}

TEST_F(DailyRewardTest, ConsecutiveDaysGiveTheGrowingRewardsAndTheLastOneFromTheSixthDayOn) {
  Clock::UseVirtual(kStart);
  // Pairs of coins and diamonds, one per day. The day index stops at 5, the last cover, so the
  // sixth entry repeats.
  const std::pair<int, int> expected[] = {{100, 0}, {250, 0}, {500, 0}, {1000, 0},
                                          {0, 1},   {0, 2},   {0, 2},   {0, 2}};
  for (size_t day = 0; day < std::size(expected); ++day) {
    SCOPED_TRACE(day);
    Open();
    ASSERT_TRUE(Collectable());
    EXPECT_EQ(Collect(), expected[day]);
    // Collect has already used 2 s, so the next opening falls exactly one day after this
    // collection, the first moment the reward is due.
    Clock::AdvanceVirtual(kDay - 2);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DAY_IN_ROW_REWARD), 5);
  // 100 + 250 + 500 + 1000 coins make 1850. The diamonds given are 1 + 2 + 2 + 2 = 7, on top of
  // the 10 the wallet starts with.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 1850);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT), 17);
}

TEST_F(DailyRewardTest, AMissedDayRestartsTheSeriesOnceTheGracePeriodIsOver) {
  const struct {
    int64_t gap;  // from one collection to the next start of the menu
    int coins;
  } cases[] = {{30 * kHour, 250}, {48 * kHour, 250}, {48 * kHour + 1, 100}, {100 * kHour, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    PlayerPrefs::OpenInMemory();
    Clock::UseVirtual(kStart);
    Open();
    Collect();
    // The clock is set from kStart, not advanced, so the seconds spent in Collect do not shift the
    // limit.
    Clock::UseVirtual(kStart + c.gap);
    Open();
    ASSERT_TRUE(Collectable());
    EXPECT_EQ(Collect().first, c.coins);
  }
}

TEST_F(DailyRewardTest, TheCountdownShowsHoursMinutesAndSecondsLeft) {
  const struct {
    int64_t left;  // a second before the label changes
    const char* shown;
  } cases[] = {{3662, "01:01:01"}, {60, "00:00:59"}, {2, "00:00:01"}, {kDay, "23:59:59"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const int64_t stamp = kStart + kDay;
    PlayerPrefs::SetFloat(Keys::NEXT_TIME_STAMP_REWARD, static_cast<float>(stamp));
    Clock::UseVirtual(stamp - c.left);
    Open();
    Pass(1);
    EXPECT_EQ(collect->text, c.shown);
    EXPECT_FALSE(Collectable());
  }
}

TEST_F(DailyRewardTest, TheDaysReachedAreUncovered) {
  Clock::UseVirtual(kStart);
  PlayerPrefs::SetInt(Keys::DAY_IN_ROW_REWARD, 3);
  PlayerPrefs::SetFloat(Keys::NEXT_TIME_STAMP_REWARD, static_cast<float>(kStart + kHour));
  Open();
  // Day 3 counts from zero, so four covers are off.
  EXPECT_EQ(Covered(), (std::vector<bool>{false, false, false, false, true, true}));
}

TEST_F(DailyRewardTest, AStoredDayOutsideTheCoversIsBroughtBackToTheNearestOne) {
  const struct {
    int stored;
    int coins, diamonds;
    std::vector<bool> covered;
  } cases[] = {{9, 0, 2, {false, false, false, false, false, false}},
               {-4, 100, 0, {false, true, true, true, true, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::OpenInMemory();
    Clock::UseVirtual(kStart);
    PlayerPrefs::SetInt(Keys::DAY_IN_ROW_REWARD, c.stored);
    // The stamp equals the current time, so the reward is due and the series has not lapsed. The
    // result then comes from the clamped day alone: 9 becomes 5 and -4 becomes 0.
    PlayerPrefs::SetFloat(Keys::NEXT_TIME_STAMP_REWARD, static_cast<float>(kStart));
    Open();
    EXPECT_EQ(Covered(), c.covered);
    EXPECT_EQ(Collect(), std::make_pair(c.coins, c.diamonds));
  }
}

// A device asleep for an hour wakes to a frame or two of game time: the countdown goes by the clock.
TEST_F(DailyRewardTest, TheCountdownGoesByTheWallClockNotByTheGameTimeItWaited) {
  Clock::UseVirtual(kStart);
  Open();
  Collect();
  Clock::AdvanceVirtual(kHour);
  Pass(1);
  // 2 s in Collect, 3600 s asleep and 1 s more leave 86400 - 3603 = 82797 s. Counting game time
  // alone would show 23:59:57.
  EXPECT_EQ(collect->text, "22:59:57");
  Clock::AdvanceVirtual(kDay);
  Pass(1);
  EXPECT_TRUE(Collectable());
  EXPECT_EQ(collect->text, "Collect Reward");
}

// A store holding `stamp` as the reward's stamp, written as a real of any size, the way a hand edit
// or another build could leave it.
void OpenStoreWithStamp(double stamp) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "daily_stamp" / "prefs.sqlite3";
  std::filesystem::remove_all(file.parent_path());
  std::filesystem::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                         "INSERT INTO prefs VALUES ('dayInRowReward', 'int', 2)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES ('nextTimeStampReward', 'float', ?)", -1,
                               &insert, nullptr),
            SQLITE_OK);
  sqlite3_bind_double(insert, 1, stamp);
  EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
  sqlite3_finalize(insert);
  sqlite3_close(db);
  ASSERT_EQ(PlayerPrefs::Open(file), PlayerPrefs::OpenResult::Opened);
}

// Whatever the store holds, the reward is never held back for more than a day: a stamp that is no
// time at all is due now, and one further ahead than a day was set by a clock that ran ahead.
TEST_F(DailyRewardTest, AStoredStampThatIsNoTimeOrTooFarAheadWaitsADayAtMost) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const int64_t now = kStart + 16;
  const struct {
    const char* what;
    double stamp;
    const char* shown;  // a second after the menu opened; "Collect Reward" when due
  } cases[] = {
      {"not a number", kNaN, "Collect Reward"},
      {"infinitely far ahead", kInf, "Collect Reward"},
      {"infinitely long ago", -kInf, "Collect Reward"},
      {"beyond 64 bits ahead", 1e300, "Collect Reward"},
      {"beyond 64 bits ago", -1e300, "Collect Reward"},
      {"just past", static_cast<double>(kStart), "Collect Reward"},
      {"23 hours ahead", static_cast<double>(now + 23 * kHour), "22:59:59"},
      {"48 hours ahead", static_cast<double>(now + 48 * kHour - 16), "23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clock::UseVirtual(now);
    OpenStoreWithStamp(c.stamp);
    Open();
    Pass(1);
    EXPECT_EQ(collect->text, c.shown);
    if (std::string(c.shown) == "Collect Reward") {
      EXPECT_EQ(Collect().first, 500) << "the series goes on";
    } else {
      Clock::AdvanceVirtual(kDay);
      Pass(1);
      EXPECT_EQ(collect->text, "Collect Reward");
    }
    PlayerPrefs::Close();
  }
}

// After the clock was set back a month, the reward collected "tomorrow" is still a day away, at
// the next launch as in the running menu.
TEST_F(DailyRewardTest, AClockSetBackHoldsTheRewardBackADayAtMost) {
  Clock::UseVirtual(kStart);
  Open();
  Collect();
  Clock::UseVirtual(kStart - 30 * kDay);
  Pass(1);
  EXPECT_EQ(collect->text, "24:00:00") << "in the running menu";

  Clock::UseVirtual(kStart - 30 * kDay);
  Open();
  Pass(1);
  EXPECT_EQ(collect->text, "23:59:59") << "at the next launch";
  Clock::AdvanceVirtual(12 * kHour);
  Open();
  Pass(1);
  EXPECT_EQ(collect->text, "11:59:58") << "and the launch after";
  Clock::AdvanceVirtual(12 * kHour);
  Pass(1);
  ASSERT_TRUE(Collectable());
  EXPECT_EQ(Collect().first, 250);
}

}  // namespace
