// The menu as a player meets it: every page and pop-up opened by taps where its button is drawn,
// drawn off screen at both window sizes; the screenshots stay in menu-screens/ beside the test
// program for a person to look at. Then the same menu in a real window, opened and closed by real
// clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace {

using namespace e2e;

// A point of the menu's layout: interface units from the middle, y up, on the 1080 x 1920 reference.
struct At {
  float x, y;
};

constexpr At kGreetingClose{390, 350};
constexpr At kShop{-420, -700}, kUpgrades{-210, -700}, kDaily{0, -700}, kStats{210, -700};
constexpr At kLeaderboard{420, -700};
constexpr At kLevelBadge{0, 290}, kSettings{440, 865};
constexpr At kCredits{420, 415}, kHowToPlay{420, 265};
constexpr At kTrailsTab{0, 200}, kColoursTab{320, 200}, kCoinsShop{440, 730};
constexpr At kFirstUpgradeIcon{-410, 530};
constexpr At kExchangeTwenty{0, -245};  // more diamonds than a new player has

// Where a point of the layout is in a window of this size, as shares of its width and height from
// the top left (the form a replay takes).
std::pair<float, float> Share(At at) { return {0.5f + at.x / 1080, 0.5f - at.y / 1920}; }

struct Screen {
  const char* name;
  std::vector<At> taps;  // one every 40 frames, after the greeting is closed
  const char* prefix;    // the texts of the page or pop-up on top
  std::vector<const char*> mustShow;
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"home", {}, "Canvas/Home", {"SUMFALL", "PLAY", "Shop", "Stats", "Ranks"}},
      {"shop", {kShop}, "Canvas/Shop", {"SHOP", "SHIPS", "Rocket", "Needle"}},
      {"shop-trails", {kShop, kTrailsTab}, "Canvas/Shop", {"TRAILS", "Glow", "Comet"}},
      {"shop-colours", {kShop, kColoursTab}, "Canvas/Shop", {"MAIN COLOUR", "SECOND COLOUR"}},
      {"coins", {kShop, kCoinsShop}, "Canvas/Popups/CoinsShop", {"EXCHANGE", "1000"}},
      {"coins-short",
       {kShop, kCoinsShop, kExchangeTwenty},
       "Canvas/Popups/Alert",
       {"Insufficent diamonds", "OK"}},
      {"upgrades", {kUpgrades}, "Canvas/Upgrades", {"UPGRADES", "Shield", "Lucky Pattern"}},
      {"upgrade-details", {kUpgrades, kFirstUpgradeIcon}, "Canvas/Upgrades", {"UPGRADES"}},
      {"daily", {kDaily}, "Canvas/Popups/DailyReward", {"DAILY REWARD", "DAY 1", "100"}},
      {"stats", {kStats}, "Canvas/Popups/BigAlert", {"Stats :"}},
      {"leaderboard", {kLeaderboard}, "Canvas/Popups/Leaderboard", {"LEADERBOARD", "TODAY", "ALL TIME"}},
      {"level", {kLevelBadge}, "Canvas/Popups/Alert", {"My Level", "1/20", "0 / 1000"}},
      {"options", {kSettings}, "Canvas/Options", {"Music", "Credits", "Rate us"}},
      {"credits", {kSettings, kCredits}, "Canvas/Popups/Credits", {"CREDITS"}},
      {"how-to-play", {kSettings, kHowToPlay}, "Canvas/Popups/Alert", {"How to play"}},
  };
  return screens;
}

class MenuScreensTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuScreensTest, EveryPageAndPopUpShowsItsTextsApartAndInTheWindow) {
  const std::string size = GetParam();
  const float width = std::stof(size.substr(0, size.find('x')));
  const float height = std::stof(size.substr(size.find('x') + 1));
  const auto dir = TempDir("menu-" + size);
  for (const Screen& screen : Screens()) {
    SCOPED_TRACE(screen.name);
    const auto here = dir / screen.name;
    std::filesystem::create_directories(here);
    std::ofstream replay(here / "taps.txt");
    int frame = 20;
    std::vector<At> taps{kGreetingClose};
    taps.insert(taps.end(), screen.taps.begin(), screen.taps.end());
    for (At at : taps) {
      const auto [x, y] = Share(at);
      replay << frame << " began " << x << ' ' << y << '\n'
             << frame + 1 << " ended " << x << ' ' << y << '\n';
      frame += 40;
    }
    replay.close();
    const auto shot = ScreensFolder("menu-screens") / (size + "-" + screen.name + ".png");
    Game game({"--headless", "--window", size, "--seed", "5", "--frames", std::to_string(frame + 30),
               "--replay", (here / "taps.txt").string(), "--screenshot", shot.string(), "--report",
               (here / "report.txt").string(), "--data-dir", (here / "data").string()});
    ASSERT_EQ(game.Wait(60), 0);
    ASSERT_TRUE(Image::Load(shot));

    std::vector<Text> onTop;
    for (const Text& t : ReadTexts(here / "report.txt")) {
      if (t.path.rfind(screen.prefix, 0) == 0 || t.path.rfind("Canvas/Wallet", 0) == 0) onTop.push_back(t);
    }
    for (const char* text : screen.mustShow) {
      // The report puts a space between a label's rectangle and its text.
      const bool shown = std::any_of(onTop.begin(), onTop.end(),
                                     [&](const Text& t) { return t.text == std::string(" ") + text; });
      EXPECT_TRUE(shown) << "\"" << text << "\" is not on the screen";
    }
    for (const std::string& overlap : Overlapping(onTop, height)) ADD_FAILURE() << overlap;
    for (const Text& t : onTop) {
      EXPECT_TRUE(t.x >= 0 && t.x + t.w <= width && t.y >= 0 && t.y + t.h <= height)
          << t.path << " \"" << t.text << "\" leaves the window";
    }
    if (std::string(screen.name) == "stats") {
      // The statistics' names and numbers face each other line for line: the two columns' ink
      // starts at the same height and ends within a descender (the last name has a "y").
      const auto column = [&](const char* name) {
        const auto it = std::find_if(onTop.begin(), onTop.end(), [&](const Text& t) {
          return t.path == std::string("Canvas/Popups/BigAlert/Card/") + name;
        });
        EXPECT_NE(it, onTop.end()) << name;
        return it == onTop.end() ? Text{} : *it;
      };
      const Text left = column("Left"), right = column("Right");
      EXPECT_NEAR(left.y, right.y, height / 400);
      EXPECT_NEAR(left.y + left.h, right.y + right.h, height / 150);
      EXPECT_GT(right.x, left.x + left.w) << "the numbers stand right of their names";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, MenuScreensTest, ::testing::Values("540x960", "1080x1920"));

// Real clicks on a real window: the greeting closes, the shop opens and closes, and so does the
// daily reward; what the window shows changes each time.
TEST(MenuWindowTest, PanelsOpenAndCloseByRealClicks) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("menu-window");
  Game game({"--window", "540x960", "--seed", "5", "--data-dir", (dir / "data").string()},
            {"SDL_AUDIODRIVER=dummy"});
  const std::string window = FindWindow(20);
  ASSERT_FALSE(window.empty()) << "no window came up";
  const auto area = WindowArea(window);
  ASSERT_TRUE(area);
  const auto click = [&](At at) {
    const auto [x, y] = Share(at);
    Click(window, static_cast<int>(x * 540), static_cast<int>(y * 960));
    std::this_thread::sleep_for(std::chrono::milliseconds(900));  // the pop-ups and pages settle
  };
  const auto shot = [&](const char* name) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto screen = Image::Screen();
    EXPECT_TRUE(screen);
    if (screen) screen->SavePNG(ScreensFolder("menu-screens") / (std::string("window-") + name + ".png"));
    return screen;
  };
  // The captions under the home page's buttons, clear unless something covers or replaces the page.
  const auto captions = [&](const std::optional<Image>& screen) {
    return screen ? screen->CountNear(area->x + 60, area->y + 868, 420, 32, {0.561f, 0.639f, 0.851f}, 0.08f)
                  : 0;
  };
  const auto homeShows = [&](const std::optional<Image>& screen) { return captions(screen) > 300; };
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(homeShows(shot("greeting"))) << "the greeting dims the menu";
  click(kGreetingClose);
  EXPECT_TRUE(homeShows(shot("home")));
  click(kShop);
  EXPECT_FALSE(homeShows(shot("shop"))) << "the shop slid over the home page";
  click({-440, 730});  // the shop's back button
  EXPECT_TRUE(homeShows(shot("back-home")));
  click(kDaily);
  EXPECT_FALSE(homeShows(shot("daily")));
  click({420, 560});  // the daily reward's close button
  EXPECT_TRUE(homeShows(shot("closed")));
  EXPECT_EQ(game.Stop(20), 0);
}

}  // namespace
