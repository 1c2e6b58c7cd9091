// The game services' layer itself: the settings it takes, a damaged board file, and an end that
// finishes what was asked before it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services/games.h"
#include "support/game_fixture.h"
#include "support/redis_server.h"

namespace {

// The port runs from 1 to 65535 in plain digits, so 0, 65536, "080" and "+80" are refused, as are
// a missing host or port, a user part, a path and any other scheme. An accepted address must give
// its text back unchanged through Text(); a port read from "080" would come back as 80.
TEST(ServerAddressTest, OnlyRedisHostAndPortAreTaken) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
    int port;
  };
  for (const Case c :
       {Case{"redis://127.0.0.1:6379", "127.0.0.1", 6379}, Case{"redis://board.lan:1", "board.lan", 1},
        Case{"redis://h:65535", "h", 65535}, Case{"redis://h:0", nullptr, 0},
        Case{"redis://h:65536", nullptr, 0}, Case{"redis://h:080", nullptr, 0},
        Case{"redis://h:+80", nullptr, 0}, Case{"redis://h:", nullptr, 0}, Case{"redis://:80", nullptr, 0},
        Case{"redis://h", nullptr, 0}, Case{"redis://h:80/0", nullptr, 0}, Case{"redis://u@h:80", nullptr, 0},
        Case{"rediss://h:80", nullptr, 0}, Case{"h:80", nullptr, 0}, Case{"redis://h h:80", nullptr, 0},
        Case{"redis://-h:80", nullptr, 0}}) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<ServerAddress> address = ParseServerAddress(c.text, error);
    if (!c.host) {
      EXPECT_FALSE(address);
      EXPECT_NE(error.find(c.text), std::string::npos) << "the line names what was refused: " << error;
      continue;
    }
    // An assertion that ends the test, since the lines after it read through the optional.
    ASSERT_TRUE(address) << error;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->Text(), c.text);
  }
}

TEST(PlayerNameTest, NamesArePrintableShortAndFreeOfMarkup) {
  // Twenty accented letters of two bytes each make 40 bytes but 20 characters. The name is
  // accepted, and with one more letter it is refused below, so the limit counts characters and not
  // bytes.
  const std::string twentyAccents = [] {
    std::string name;
    for (int i = 0; i < 20; ++i) name += "\xC3\xA9";
    return name;
  }();
  for (const std::string& good :
       {std::string("Ada"), std::string("a"), std::string("Jean-Luc Picard"), std::string("x_1.2"),
        std::string("12345678901234567890"), std::string("Zo\xC3\xAB"), std::string("\xE4\xB8\xAD"),
        std::string("\xF0\x9F\x9A\x80 Ace"), twentyAccents}) {
    EXPECT_TRUE(IsValidPlayerName(good)) << good;
  }
  // Besides the empty name, outer spaces, angle brackets, control characters and 21 characters,
  // this holds text that is not valid UTF-8: a lead byte without its continuation, a continuation
  // without its lead, an overlong form, half of a surrogate pair, a value past U+10FFFF and a byte
  // that UTF-8 does not use.
  for (const std::string& bad :
       {std::string(""), std::string(" Ada"), std::string("Ada "), std::string("123456789012345678901"),
        twentyAccents + "a", std::string("a<b"), std::string("<size=90>"), std::string("tab\there"),
        std::string("line\nbreak"), std::string("del\x7F"), std::string("next\xC2\x85line"),
        std::string("Zo\xC3"), std::string("Zo\xAB"), std::string("over\xC0\xAFlong"),
        std::string("half\xED\xA0\x80pair"), std::string("beyond\xF4\x90\x80\x80"), std::string("\xFF")}) {
    EXPECT_FALSE(IsValidPlayerName(bad)) << bad;
  }
}

// Gives each test an empty directory for its board file and leaves the call of Open to the test,
// because the settings differ and one test needs the services not opened. The process id in the
// path keeps test processes running side by side off each other's files.
class GameServicesTest : public EngineTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("sumfall-games-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so that no old score is
    // read back.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    OpenScene();
  }
  void TearDown() override {
    // The base fixture ends first, while the board's directory still exists.
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path File() const { return dir / "leaderboard.sqlite3"; }
  // Both steps are needed: Flush waits for the requests, and the frame after it runs their
  // handlers on the main loop. A result read before that frame would still be unset.
  void Settle() {
    GameServices::Flush();
    RunFrames(1);
  }
  // Sends a new request on each call and keeps only the player's own entry from the page. The
  // handler writes to a local by reference, so Settle has to come before the return. The result is
  // empty when the page has no own entry.
  std::optional<LeaderboardEntry> Own() {
    std::optional<LeaderboardEntry> own;
    GameServices::LoadScores("B", TimeScope::AllTime, 10,
                             [&](const LeaderboardPage& page) { own = page.own; });
    Settle();
    return own;
  }
};

TEST_F(GameServicesTest, ADamagedBoardIsMovedAsideAndANewOneStarts) {
  // These 4096 bytes lack the header of an SQLite file. The stream is a temporary that closes at
  // the end of this statement, so the bytes are in the file before Open looks at it.
  std::ofstream(File()) << std::string(4096, 'x');
  GameServices::Open({"Ada", std::nullopt, File()});
  std::optional<bool> signedIn;
  GameServices::SignIn([&](bool ok, const std::string&) { signedIn = ok; });
  Settle();
  // Comparing the optional itself fails both on a refused sign-in and on a handler that never ran.
  EXPECT_EQ(signedIn, true);
  std::optional<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // rfind from position 0 matches only at the start of the name, so this is a prefix test; what
    // follows "damaged-" is left open.
    if (entry.path().filename().string().rfind("leaderboard.sqlite3.damaged-", 0) == 0) aside = entry.path();
  }
  ASSERT_TRUE(aside) << "the damaged file is kept";
  // The size is unchanged, so the old file was moved and not emptied or written over.
  EXPECT_EQ(std::filesystem::file_size(*aside), 4096u);
  EXPECT_TRUE(WasLogged("leaderboard: " + File().string() + " was damaged; kept it as " + aside->string() +
                        " and starting a new board"));
  // Shows that the board begun in place of the damaged one takes a score and gives it back.
  GameServices::ReportScore("B", 30, [](bool, const std::string&) {});
  Settle();
  ASSERT_TRUE(Own());
  EXPECT_EQ(Own()->score, 30);
}

TEST_F(GameServicesTest, AScoreReportedJustBeforeTheEndIsStillKept) {
  GameServices::Open({"Ada", std::nullopt, File()});
  // Nothing waits between this report and Close, so Close itself has to see the write through. The
  // second Open on the same file then has to find the 75.
  GameServices::ReportScore("B", 75, [](bool, const std::string&) {});
  GameServices::Close();
  GameServices::Open({"Ada", std::nullopt, File()});
  ASSERT_TRUE(Own());
  EXPECT_EQ(Own()->score, 75);
}

TEST_F(GameServicesTest, NamesWrittenByAnotherProgramAreShownWithoutTheirMarkup) {
  RedisServer server;
  // Writing straight to the server passes by the game's own check of names. ZADD answers with the
  // number of members added, so ":1" shows that the row is there.
  ASSERT_EQ(server.Send("ZADD sumfall:B:all 10 <size=300>Ada\x01<b>whose-name-goes-on"), ":1\r\n");
  std::string error;
  GameServices::Open({"Ada", ParseServerAddress(server.address(), error), File()});
  std::optional<LeaderboardPage> page;
  GameServices::LoadScores("B", TimeScope::AllTime, 10, [&](LeaderboardPage p) { page = std::move(p); });
  Settle();
  ASSERT_TRUE(page && page->top.size() == 1);
  EXPECT_EQ(page->top[0].player, "?size=300?Ada??b?who");
}

TEST_F(GameServicesTest, NamesBeyondAsciiAreShownAsWrittenAndBrokenBytesOneMarkEach) {
  RedisServer server;
  struct Case {
    std::string written, shown;
  };
  const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  // Four times the five accents is 20 characters, so "cut" falls off the third name whole. Bytes
  // that form no character get a mark each: two for the pair after "bad", two for the unfinished
  // character after "cut". The last name ends in a complete control character of two bytes, which
  // gets a single mark.
  const std::vector<Case> cases = {
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
      {accents + accents + accents + accents + "cut", accents + accents + accents + accents},
      {"bad\xFF\xFE", "bad??"},
      {"cut\xE4\xB8", "cut??"},
      {"nel\xC2\x85", "nel?"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each on a score of its own, so that the page comes in the order of the table.
    ASSERT_EQ(server.Send("ZADD sumfall:B:all " + std::to_string(100 - i) + " " + cases[i].written),
              ":1\r\n");
  }
  std::string error;
  GameServices::Open({"Ada", ParseServerAddress(server.address(), error), File()});
  std::optional<LeaderboardPage> page;
  GameServices::LoadScores("B", TimeScope::AllTime, 10, [&](LeaderboardPage p) { page = std::move(p); });
  Settle();
  // Checks the count first, because the loop below indexes the page by the table's positions.
  ASSERT_TRUE(page && page->top.size() == cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(page->top[i].player, cases[i].shown) << i;
}

TEST_F(GameServicesTest, ScoresThatAreNotWholeNumbersTheGameKeepsAreLeftOutWithOneLine) {
  RedisServer server;
  // Of the seven rows only 700 and 500 can be kept: the infinities and 2.5 are not whole numbers,
  // and 1e300 and 9.3e18 exceed the 64-bit maximum of about 9.22e18.
  ASSERT_EQ(
      server.Send("ZADD sumfall:B:all inf Inf 1e300 Huge 9.3e18 Over 2.5 Half 700 Bea 500 Ada -inf Low"),
      ":7\r\n");
  std::string error;
  GameServices::Open({"Ada", ParseServerAddress(server.address(), error), File()});
  std::optional<LeaderboardPage> page;
  GameServices::LoadScores("B", TimeScope::AllTime, 10, [&](LeaderboardPage p) { page = std::move(p); });
  Settle();
  ASSERT_TRUE(page);
  std::vector<std::tuple<int, std::string, int64_t>> rows;
  for (const LeaderboardEntry& e : page->top) rows.emplace_back(e.rank, e.player, e.score);
  EXPECT_EQ(rows, (std::vector<std::tuple<int, std::string, int64_t>>{{1, "Bea", 700}, {2, "Ada", 500}}));
  ASSERT_TRUE(page->own);
  // In the server's own order three of the dropped rows and Bea stand above Ada, which would make
  // her fifth; the rank has to be counted after the rows are left out.
  EXPECT_EQ(page->own->rank, 2) << "only those shown rank above the player";
  int lines = 0;
  // Adds one for each matching log line, so a line per dropped row would give 5 or none instead of
  // 1.
  for (const std::string& line : Logged()) lines += line.find("left out 5 of the rows") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(GameServicesTest, WithoutTheServicesEveryRequestFailsLater) {
  std::optional<std::string> error;
  // A success is stored as an empty text, so the last check fails on a success as well as on a
  // missing answer.
  GameServices::ReportScore("B", 1, [&](bool ok, const std::string& e) { error = ok ? "" : e; });
  EXPECT_FALSE(error) << "answered on the main loop, not inside the call";
  RunFrames(1);
  EXPECT_EQ(error, "the game services are not running");
}

}  // namespace
