// The game services' component in the real menu: the sign-in once per launch, the leaderboard's
// button and view, the score report and what each outcome writes to the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/os/clock.h"
#include "platform/services/games.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "services/GpgsScript.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"
#include "support/redis_server.h"

namespace {

// The trailing slash lets a test append a child's name. One side of each sum is wrapped in
// std::string, since two plain character pointers cannot be added.
constexpr const char* kCard = "Canvas/Popups/Leaderboard/Card/";
constexpr const char* kUnreachable =
    "The leaderboard cannot be reached right now. Check your connection and try again.";
// Screen points (origin lower left) of the home page's button and the view's tabs and close button.
constexpr Vector2 kButton{960, 260}, kWeek{540, 1460}, kClose{950, 1670}, kSignOut{540, 960 - 680};

// Drives the real menu against a board kept in a folder of the test's own. A test calls Start to
// open the services, then OpenMenu or OpenScene, and Settle whenever it wants the answers in.
class LeaderboardTest : public EngineTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test programs running side by side apart. Tests within one process
    // reuse the name, so leftovers are removed before the folder is made.
    dir = std::filesystem::temp_directory_path() / ("sumfall-leaderboard-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // No greeting nor rate-us offer over the menu.
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt(std::string(UIManager::rateUsColorCode) + std::string(Keys::QUEST), 1);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  // SetUp makes only dir, so nothing stands at this path until Start or MendFolder puts something
  // there or the board is opened.
  std::filesystem::path Folder() const { return dir / "data"; }
  // The services for this player; with the data folder a plain file, the board cannot be opened.
  void Start(const std::string& player, bool boardOpens = true, const std::string& server = "") {
    // The unnamed stream closes at the end of the statement, so the plain file is there before the
    // services open. Over an existing folder the stream would fail silently and the board would
    // open after all, hence the tests that clear this path first.
    if (!boardOpens) std::ofstream(Folder()) << "not a folder";
    GameServicesSettings settings{player, std::nullopt, Folder() / "leaderboard.sqlite3"};
    std::string error;
    if (!server.empty()) settings.server = ParseServerAddress(server, error);
    GameServices::Open(settings);
  }
  // Works over a plain file as well as a folder. The services are not reopened here, so a later
  // sign-in has to find the mended folder by itself.
  void MendFolder() {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
  }
  // Start has to come first, because the sign-in asked for here goes to whatever services are
  // open.
  void OpenMenu() {
    RegisterScenes();
    SceneManager::Open(kMainMenu);
    RunFrames(1);  // the services' component asks on its first frame
    Settle();
  }
  // Every request made so far answered, and its handler run on the main loop.
  void Settle() {
    // The flush goes before the frames: run the other way round, the frames could pass while the
    // answers were still on their way.
    GameServices::Flush();
    RunFrames(2);
  }
  // Press and release fall in separate frames, so the interface sees the finger down in one and up
  // in the next.
  void Tap(Vector2 screen) {
    Press(screen);
    RunFrames(1);
    Release(screen);
    RunFrames(1);
  }
  // Opens the services anew as this player on the same database file, so calls for several players
  // fill one board. No menu is needed, as the score is reported through a static method.
  void Report(const std::string& player, int score) {
    Start(player);
    OpenScene();
    GpgsScript::addScoreLeaderBoard(score);
    Settle();
  }
  // The lines logged since the last look that begin so.
  std::vector<std::string> LinesStarting(const std::string& start) {
    std::vector<std::string> found;
    // One look uses up the matching lines and the others alike, so a call whose result is ignored
    // clears the log for the next check. An empty start takes every line.
    for (const std::string& line : Logged()) {
      // Searching backwards from position 0 can only match at the very beginning.
      if (line.rfind(start, 0) == 0) found.push_back(line);
    }
    return found;
  }
  // Finds the root by the part before the first slash, then goes down one child per part:
  // "Canvas/Home/Buttons/Leaderboard" takes Canvas, Home, Buttons, Leaderboard. A path without a
  // slash gives the root itself, and a part that is not found gives null.
  static GameObject* At(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = SceneManager::GetActiveScene()->Find(path.substr(0, slash));
    Transform* t = root ? &root->transform() : nullptr;
    for (size_t start = slash + 1; slash != std::string::npos && t;) {
      const size_t next = path.find('/', start);
      t = t->Find(path.substr(start, next == std::string::npos ? std::string::npos : next - start));
      if (next == std::string::npos) break;
      start = next + 1;
    }
    return t ? &t->gameObject() : nullptr;
  }
  // Calls the handler directly, with no frame run and no screen point involved. The path must lead
  // to an object with a Button.
  static void Click(const std::string& path) { At(path)->GetComponent<Button>()->onClick(); }
  // A missing object counts as not shown, just like one that is switched off itself or through a
  // parent.
  static bool Shown(const std::string& path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  static std::string Text(const std::string& path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy() ? o->GetComponent<Label>()->text : "(hidden)";
  }
  // Joins the labels of row n, counted from 1, into one string such as "#2 Ada 500 (own)"; the "#"
  // comes from the rank label. The suffix appears only while the row's own-player mark is showing.
  static std::string Row(int n) {
    const std::string row = kCard + std::string("Row") + std::to_string(n) + "/";
    return Text(row + "Rank") + " " + Text(row + "Player") + " " + Text(row + "Score") +
           (Shown(row + "Own") ? " (own)" : "");
  }
};

TEST_F(LeaderboardTest, TheMenuSignsInOncePerLaunchAndNotAgainOnItsReturn) {
  struct Case {
    bool boardOpens;
    std::string line;
  };
  for (const Case& c : {Case{true, "Sign-In Successfully"},
                        Case{false, "Sign-In Failed with error the local board cannot be opened"}}) {
    SCOPED_TRACE(c.line);
    // These two flags are static and outlive the scene, so each case sets them back to what a
    // fresh launch has. Otherwise the second case would count as a return to the menu.
    GpgsScript::isConnected = false;
    GpgsScript::isOnAppLaunch = true;
    // The case before left a real folder here, over which Start could not write its plain file.
    std::filesystem::remove_all(Folder());
    Start("Ada", c.boardOpens);
    OpenMenu();
    const std::vector<std::string> signIns = LinesStarting("Sign-In");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].substr(0, c.line.size()), c.line);
    EXPECT_EQ(GpgsScript::isConnected, c.boardOpens);
    EXPECT_FALSE(Shown("Canvas/Popups/Alert")) << "the sign-in at launch tells only the log";
    if (c.boardOpens) {
      EXPECT_TRUE(WasLogged("Local User Details : Ada on the local board (" +
                            (Folder() / "leaderboard.sqlite3").string() + ")"));
    }
    // The board can now be opened in both cases, so a missing sign-in line means that none was
    // tried, even after a failed launch.
    MendFolder();
    OpenMenu();  // back from a run
    EXPECT_TRUE(LinesStarting("Sign-In").empty());
  }
}

TEST_F(LeaderboardTest, TheButtonWhileSignedOutAsksForTheSignInAndTheViewAtOnce) {
  Start("Ada", false);
  OpenMenu();
  // Uses up the line of the failed sign-in at launch, so that the checks below see only what the
  // button causes.
  LinesStarting("Sign-In");
  // The button's own handler, called outside a frame so that no answer can come in between.
  Click("Canvas/Home/Buttons/Leaderboard");
  EXPECT_EQ(Text(kCard + std::string("Status")), "Loading\xE2\x80\xA6") << "the view does not wait";
  EXPECT_TRUE(LinesStarting("Sign-In").empty()) << "answered later";
  Settle();
  EXPECT_TRUE(Shown("Canvas/Popups/Leaderboard"));
  EXPECT_EQ(LinesStarting("Sign-In Failed with error the local board cannot be opened").size(), 1u);
  EXPECT_FALSE(GpgsScript::isConnected);
  EXPECT_TRUE(Shown("Canvas/Popups/Alert"));
  EXPECT_EQ(Text("Canvas/Popups/Alert/Card/Title"), "Failed to connect");
  EXPECT_EQ(Text("Canvas/Popups/Alert/Card/Message"), "Check your connection and try again");
  EXPECT_EQ(Text(kCard + std::string("Status")), kUnreachable);

  // Only the button tries again, and this time the board opens.
  MendFolder();
  // The alert lies over the board, so it is dismissed first, then the board, and only then is the
  // home page's button tapped.
  Tap({540, 960 - 220});  // the alert's OK
  RunSeconds(0.5f);
  Tap(kClose);
  RunSeconds(0.5f);
  Tap(kButton);
  Settle();
  EXPECT_EQ(LinesStarting("Sign-In Successfully").size(), 1u);
  EXPECT_TRUE(GpgsScript::isConnected);
  EXPECT_EQ(Text(kCard + std::string("Status")), "No scores yet in this period. Play a run to be the first!");
}

TEST_F(LeaderboardTest, EveryScoreIsReportedAndItsOutcomeLogged) {
  struct Case {
    bool boardOpens;
    int points;
    std::vector<std::string> lines;
  };
  const std::string gid = "Request to report score to leaderboard with GID= Android_LeaderBoard";
  const std::string cannotOpen = "Error= the local board cannot be opened (";
  // A score of 0 is reported like any other. The failing line is given only up to its bracket,
  // because the reason inside is not fixed.
  for (const Case& c : {Case{true, 0, {gid + " finished successfully.", "New score= 0."}},
                        Case{true, 57, {gid + " finished successfully.", "New score= 57."}},
                        Case{false, 57, {gid + " failed.", cannotOpen}}}) {
    SCOPED_TRACE(c.points);
    std::filesystem::remove_all(Folder());
    Start("Ada", c.boardOpens);
    OpenScene();
    GpgsScript::addScoreLeaderBoard(c.points);
    Settle();
    std::vector<std::string> lines = Logged();
    // Drops the lines that begin with a lower-case "leaderboard: ", so that exactly the request's
    // outcome and its detail are left to count.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("leaderboard: ", 0) == 0; }),
                lines.end());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.lines[0]);
    EXPECT_EQ(lines[1].substr(0, c.lines[1].size()), c.lines[1]);
  }
}

TEST_F(LeaderboardTest, TheViewListsTheBestWithThePlayersOwnRowAndSwitchesPeriods) {
  // The clock starts a day back and is moved on by 86400 seconds after the first report, which
  // dates Bea's 800 yesterday and the other two scores today.
  Clock::UseVirtual(Clock::UtcNowSeconds() - 86400);
  Report("Bea", 800);  // yesterday
  Clock::AdvanceVirtual(86400);
  Report("Cy", 300);
  // Ada reports after Cy but ranks above him, so the order must come from the points and not from
  // the time of arrival.
  Report("Ada", 500);
  Start("Ada");
  OpenMenu();
  Tap(kButton);
  Settle();
  EXPECT_EQ(Row(1), "#1 Bea 800");
  EXPECT_EQ(Row(2), "#2 Ada 500 (own)");
  EXPECT_EQ(Row(3), "#3 Cy 300");
  EXPECT_FALSE(Shown(kCard + std::string("Row4")));
  EXPECT_EQ(Text(kCard + std::string("Own")), "You: #2, best 500");
  EXPECT_EQ(Text(kCard + std::string("Status")), "(hidden)");

  Click(kCard + std::string("Today"));
  EXPECT_EQ(Text(kCard + std::string("Status")), "Loading\xE2\x80\xA6");
  EXPECT_FALSE(Shown(kCard + std::string("Row1")));
  Settle();
  EXPECT_EQ(Row(1), "#1 Ada 500 (own)");
  EXPECT_EQ(Row(2), "#2 Cy 300");
  EXPECT_FALSE(Shown(kCard + std::string("Row3"))) << "yesterday's best is not today's";
  // Yesterday's 800 counts under this tab, so Bea is first again.
  Tap(kWeek);
  Settle();
  EXPECT_EQ(Row(1), "#1 Bea 800");

  // Empties the log, since the comparison after closing expects the whole list of lines and not
  // just a match.
  Logged();
  Tap(kClose);
  RunSeconds(0.5f);
  EXPECT_FALSE(Shown("Canvas/Popups/Leaderboard"));
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Leaderboard view dismissed.", "Error= ."}));
}

TEST_F(LeaderboardTest, AfterASignOutTheButtonSignsInAgain) {
  Start("Ada");
  OpenMenu();
  ASSERT_TRUE(GpgsScript::isConnected);
  Tap(kButton);
  Settle();
  RunSeconds(0.5f);  // the board grows open
  Tap(kSignOut);
  Settle();
  EXPECT_TRUE(WasLogged("Local user is signed out successfully!"));
  EXPECT_FALSE(GpgsScript::isConnected);
  RunSeconds(0.5f);
  EXPECT_FALSE(Shown("Canvas/Popups/Leaderboard")) << "signing out closes the board";
  // Clears the line of the sign-in at launch, so the count below is of the button's sign-in alone.
  LinesStarting("Sign-In");
  Tap(kButton);
  Settle();
  EXPECT_EQ(LinesStarting("Sign-In Successfully").size(), 1u);
  EXPECT_TRUE(GpgsScript::isConnected);
}

TEST_F(LeaderboardTest, AnAnswerAfterTheMenuIsGoneTouchesNothingButIsLogged) {
  Start("Ada", false);
  OpenMenu();
  LinesStarting("Sign-In");
  Click("Canvas/Home/Buttons/Leaderboard");  // a sign-in that will fail and a view that will not load
  // No Settle comes between the click and the change of scene, so both answers arrive when the
  // component that asked is gone.
  OpenScene();                               // the menu is gone before they answer
  Settle();
  EXPECT_EQ(LinesStarting("Sign-In Failed with error").size(), 1u);
  // The new scene has no Canvas, so the handlers have no alert or board to show anything on.
  EXPECT_EQ(At("Canvas"), nullptr);
}

// A shared board whose server stops in the middle of the session.
TEST_F(LeaderboardTest, AServerThatStopsFailsEveryRequestWithOneLineAndHoldsNothingUp) {
  RedisServer server;
  // The server must be up before the services open, or the session would not begin signed in.
  ASSERT_TRUE(server.Answers());
  Start("Ada", true, server.address());
  OpenMenu();
  ASSERT_TRUE(GpgsScript::isConnected);
  GpgsScript::addScoreLeaderBoard(40);
  Settle();
  EXPECT_TRUE(WasLogged("New score= 40."));

  server.Stop();
  GpgsScript::addScoreLeaderBoard(50);
  Settle();
  // The empty start takes the whole log, so the list fixes both the order and the number of lines:
  // one for the lost server, two for the score.
  const std::vector<std::string> lost = LinesStarting("");
  const std::string address = server.address();
  EXPECT_EQ(lost, (std::vector<std::string>{
                      "Leaderboard: cannot reach the server at " + address +
                          " (Connection refused); the game goes on without it",
                      "Request to report score to leaderboard with GID= Android_LeaderBoard failed.",
                      "Error= the leaderboard server at " + address + " cannot be reached."}));
  // Signing out makes the button sign in again, this time against the stopped server.
  At("Canvas/GameServices")->GetComponent<GpgsScript>()->OnLogOut();
  Settle();
  Tap(kButton);
  Settle();
  EXPECT_EQ(Text("Canvas/Popups/Alert/Card/Title"), "Failed to connect");
  EXPECT_EQ(Text(kCard + std::string("Status")), kUnreachable);
  // The sign-in and the view have both failed since, yet the line about the lost server is not
  // repeated.
  EXPECT_TRUE(LinesStarting("Leaderboard: cannot reach").empty()) << "said once";
}

}  // namespace
