// Both boards keep each player's best per period and rank the players alike: the local board in a
// file, and the shared one on a real redis-server started for each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/os/clock.h"
#include "platform/services/games.h"
#include "support/game_fixture.h"
#include "support/redis_server.h"

namespace {

constexpr const char* kBoard = "Android_LeaderBoard";
constexpr int64_t kDay = 86400;
constexpr int64_t kWednesday = 1'767'787'200;  // 2026-01-07 12:00 UTC

class BoardsTest : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::filesystem::path dir;
  std::unique_ptr<RedisServer> server;

  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("sumfall-boards-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    if (shared()) {
      server = std::make_unique<RedisServer>();
      ASSERT_TRUE(server->Answers()) << "redis-server did not start";
    }
    OpenScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    server.reset();
    std::filesystem::remove_all(dir);
  }
  static bool shared() { return GetParam(); }

  // The services as this player sees them, on the test's board.
  void As(const std::string& player) {
    GameServicesSettings settings{player, std::nullopt, dir / "leaderboard.sqlite3"};
    if (shared()) {
      std::string error;
      settings.server = ParseServerAddress(server->address(), error);
    }
    GameServices::Open(settings);
  }
  void Settle() {
    GameServices::Flush();
    RunFrames(1);
  }
  // The handler's error, or "" when the score was kept.
  std::string Report(int64_t score) {
    std::optional<std::string> outcome;
    GameServices::ReportScore(kBoard, score,
                              [&](bool ok, const std::string& error) { outcome = ok ? "" : error; });
    Settle();
    return outcome.value_or("no answer");
  }
  LeaderboardPage Load(TimeScope scope) {
    std::optional<LeaderboardPage> page;
    GameServices::LoadScores(kBoard, scope, 10, [&](LeaderboardPage p) { page = std::move(p); });
    Settle();
    return page.value_or(LeaderboardPage{"no answer", {}, {}});
  }
};

using Row = std::tuple<int, std::string, int64_t>;

std::vector<Row> Rows(const LeaderboardPage& page) {
  std::vector<Row> rows;
  for (const LeaderboardEntry& e : page.top) rows.emplace_back(e.rank, e.player, e.score);
  // Players on the same score may come in either order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_P(BoardsTest, EachPlayerKeepsTheirBestAndEqualScoresShareARank) {
  struct Play {
    const char* player;
    int64_t score;
  };
  for (const Play& p :
       {Play{"Ada", 500}, Play{"Bea", 800}, Play{"Ada", 300}, Play{"Cy", 800}, Play{"Dan", 0}}) {
    As(p.player);
    EXPECT_EQ(Report(p.score), "") << p.player;
  }
  As("Ada");
  const LeaderboardPage page = Load(TimeScope::AllTime);
  ASSERT_FALSE(page.error) << *page.error;
  EXPECT_EQ(Rows(page), (std::vector<Row>{{1, "Bea", 800}, {1, "Cy", 800}, {3, "Ada", 500}, {4, "Dan", 0}}));
  ASSERT_TRUE(page.own);
  EXPECT_EQ(page.own->rank, 3);
  EXPECT_EQ(page.own->score, 500) << "a lower score does not replace the best";
}

TEST_P(BoardsTest, TodayAndThisWeekFollowTheLocalCalendar) {
  As("Ada");
  struct Moment {
    int64_t utc;
    int64_t score;
  };
  // Last week's Wednesday, this Tuesday (yesterday), today.
  for (const Moment m :
       {Moment{kWednesday - 7 * kDay, 900}, Moment{kWednesday - kDay, 700}, Moment{kWednesday, 200}}) {
    Clock::UseVirtual(m.utc);
    ASSERT_EQ(Report(m.score), "");
  }
  struct Case {
    TimeScope scope;
    int64_t best;
  };
  for (const Case c :
       {Case{TimeScope::Today, 200}, Case{TimeScope::Week, 700}, Case{TimeScope::AllTime, 900}}) {
    SCOPED_TRACE(static_cast<int>(c.scope));
    const LeaderboardPage page = Load(c.scope);
    ASSERT_FALSE(page.error);
    EXPECT_EQ(Rows(page), (std::vector<Row>{{1, "Ada", c.best}}));
    ASSERT_TRUE(page.own);
    EXPECT_EQ(page.own->score, c.best);
  }
  // Half past midnight where the player is, still the evening before in UTC: already tomorrow.
  Clock::UseVirtual(kWednesday + 12 * 3600 - 1800, 3600);
  const LeaderboardPage tomorrow = Load(TimeScope::Today);
  EXPECT_TRUE(tomorrow.top.empty());
  EXPECT_FALSE(tomorrow.own);
}

INSTANTIATE_TEST_SUITE_P(LocalAndShared, BoardsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Redis" : "Local"; });

}  // namespace
