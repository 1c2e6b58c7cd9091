#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bot/Autoplayer.h"
#include "bot/ScreenView.h"
#include "bot/SumReading.h"
#include "hazards/CircleObstacle.h"
#include "hazards/FollowThePlayer.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "setup/HazardParts.h"
#include "support/game_fixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFingerY = kHeight * 0.83f;          // where the bot holds the finger while nothing comes
constexpr float kShipAbove = kHeight / 20.0f;        // the ship flies half a world unit above the finger
constexpr float kShipReach = 27;                     // the ship's own radius, pixels
constexpr float kMineReach = 0.216f * kHeight / 10;  // a homing mine's trigger, pixels

ScreenView::Gate Banner(float y, const std::string& text = "2+3") { return {text, {170, y, 200, 60}, {}}; }

// A row of three boxes under a banner, the right one (5) on the left, where the ship is not.
void AddRow(ScreenView& view, float y) {
  const char* numbers[] = {"5", "1", "9"};
  for (int i = 0; i < 3; ++i)
    view.boxes.push_back({numbers[i], {20 + 180.0f * static_cast<float>(i), y, 140, 100}, {}});
}

constexpr float kRightBoxX = 90;
constexpr float kHuman = Autoplayer::kHumanReaction;

TEST(CanReadTest, ABannerIsReadOnlyWhileNothingHidesIt) {
  const Rect band{0, 0, kWidth, 200};
  const struct {
    const char* what;
    std::optional<Rect> band;
    float y;
    bool docked;
    bool read;
  } cases[] = {
      {"in plain view, nothing at the top", std::nullopt, 300, false, true},
      {"in plain view under an empty band", Rect{0, 0, kWidth, 0}, 100, false, true},
      {"below the band", band, 200, false, true},
      {"under the band", band, 100, false, false},
      {"its lower edge under the band", band, 150, false, false},
      {"half above the window", std::nullopt, -30, false, false},
      {"half below the window", std::nullopt, kHeight - 30, false, false},
      {"under the band, its sum shown by the HUD", band, 100, true, true},
      {"above the window, its sum shown by the HUD", band, -200, true, true},
  };
  for (const auto& c : cases) {
    ScreenView view;
    view.hudBand = c.band;
    const ScreenView::Gate banner = Banner(c.y);
    if (c.docked) view.docked.push_back({banner.text, {400, 20, 100, 40}, {}});
    EXPECT_EQ(CanRead(view, banner, kHeight), c.read) << c.what;
  }
  ScreenView other;
  other.hudBand = band;
  other.docked.push_back({"4+4", {400, 20, 100, 40}, {}});
  EXPECT_FALSE(CanRead(other, Banner(100), kHeight)) << "the HUD shows another row's sum";
}

// The parts of a circle obstacle as the game builds them: a homing mine is told by what moves it, and
// each part by the picture a player sees, which is larger than what hurts.
class HazardSeenTest : public GameTest {};

TEST_F(HazardSeenTest, APartIsSeenAsDrawnAndAMineAsHoming) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Scene& scene = *SceneManager::GetActiveScene();
  GameObject& obstacle = scene.CreateObject("Circle");
  obstacle.AddComponent<CircleObstacle>();
  hazard_parts::MakeKillable(scene, "Orb", obstacle.transform(), {-2, 2}, "hazard_orb", 0.55f, 0.2f);
  hazard_parts::MakeKillable(scene, "Seeker", obstacle.transform(), {2, 2}, "hazard_seeker", 0.6f, 0.216f)
      .AddComponent<FollowThePlayer>();
  const ScreenView view = ScreenView::Read(scene);
  const float unit = static_cast<float>(Screen::height()) / 10;
  const struct {
    const char* kind;
    float drawn;  // world units across
  } parts[] = {{"CircleObstacle", 0.55f}, {"FollowThePlayer", 0.6f}};
  for (const auto& part : parts) {
    const auto seen = std::find_if(view.hazards.begin(), view.hazards.end(),
                                   [&](const ScreenView::Hazard& h) { return h.kind == part.kind; });
    ASSERT_NE(seen, view.hazards.end()) << part.kind;
    ASSERT_TRUE(seen->picture) << part.kind;
    EXPECT_NEAR(seen->picture->width, part.drawn * unit, 1) << part.kind;
    EXPECT_LT(seen->rect.width, seen->picture->width) << part.kind << ": what hurts is smaller";
    EXPECT_TRUE(seen->round) << part.kind;
  }
}

class SightTest : public EngineTest {
 protected:
  // The screen as the bot sees it with the ship where the finger holds it.
  ScreenView WithShip(ScreenView view, const Autoplayer& bot) {
    const Vector2 finger = bot.finger().value_or(Vector2{kWidth / 2.0f, kFingerY});
    view.ship = Vector2{finger.x, finger.y - kShipAbove};
    return view;
  }
};

// Until the sum can be read the bot keeps its place; the boxes alone tell it nothing.
TEST_F(SightTest, ItHeadsForTheRightBoxOnlyOnceItCanReadTheSum) {
  const struct {
    const char* what;
    std::optional<Rect> band;
    float bannerY;
    bool docked;
    bool goes;
  } cases[] = {
      {"the banner in plain view", std::nullopt, 150, false, true},
      {"the banner under the HUD's band", Rect{0, 0, kWidth, 230}, 150, false, false},
      {"the banner partly above the window", std::nullopt, -20, false, false},
      {"the banner under the band, the HUD showing its sum", Rect{0, 0, kWidth, 230}, 150, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenView view;
    view.hudBand = c.band;
    view.banners.push_back(Banner(c.bannerY));
    if (c.docked) view.docked.push_back({"2+3", {400, 20, 100, 40}, {}});
    AddRow(view, c.bannerY + 80);
    Autoplayer bot;
    bot.SetReaction(0);
    for (int frame = 0; frame < 60; ++frame) bot.Play(WithShip(view, bot), kWidth, kHeight);
    ASSERT_TRUE(bot.finger());
    if (c.goes) {
      EXPECT_NEAR(bot.finger()->x, kRightBoxX, 1);
    } else {
      EXPECT_NEAR(bot.finger()->x, kWidth / 2.0f, 1);
    }
  }
}

// A sum comes into view at frame 30; the finger first moves towards its box the reaction's time later.
TEST_F(SightTest, ItActsOnWhatTheScreenShowedTheReactionsTimeAgo) {
  const struct {
    float reaction;
    float frameTime;
    int lateFrames;
  } cases[] = {
      {0, 1.0f / 60, 0},
      {0.1f, 1.0f / 60, 6},
      {Autoplayer::kHumanReaction, 1.0f / 60, 15},
      {Autoplayer::kHumanReaction, 1.0f / 30, 8},  // the newest frame at least that old
  };
  constexpr int kShown = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reaction << " s at " << c.frameTime << " s a frame");
    ScreenView empty, row;
    row.banners.push_back(Banner(150));
    AddRow(row, 230);
    Autoplayer bot;
    bot.SetReaction(c.reaction);
    int moved = -1;
    for (int frame = 0; frame < kShown + 40 && moved < 0; ++frame) {
      bot.Play(WithShip(frame < kShown ? empty : row, bot), kWidth, kHeight, c.frameTime);
      if (bot.finger() && bot.finger()->x < kWidth / 2.0f - 0.5f) moved = frame;
    }
    EXPECT_EQ(moved, kShown + c.lateFrames);
  }
}

struct Mine {
  Vector2 at;
  float drawn = 29;  // the radius of its picture
};

// Plays a homing mine against the bot: the world falls `fall` pixels a frame and the mine, on top of
// that, heads for the ship as fast; rocks as tall as the screen fall on either side at `walls` from
// the middle. Returns the nearest the mine's trigger came to the ship's, and how far up or down from
// its usual height the ship went.
struct Outcome {
  float nearest = 1e9f;
  float farthestUpOrDown = 0;
};

Outcome PlayAgainstMine(Mine mine, float fall, float walls, float reaction) {
  Autoplayer bot;
  bot.SetReaction(reaction);
  Outcome out;
  float wallsY = -kHeight;     // the tall rocks' tops
  constexpr int kSettle = 20;  // frames for the finger to come down where it holds the ship
  for (int frame = 0; frame < kSettle + 180; ++frame) {
    ScreenView view;
    const Vector2 finger = bot.finger().value_or(Vector2{kWidth / 2.0f, kFingerY});
    const Vector2 ship{finger.x, finger.y - kShipAbove};
    view.ship = ship;
    if (frame >= kSettle)
      view.hazards.push_back(
          {"FollowThePlayer",
           {mine.at.x - mine.drawn, mine.at.y - mine.drawn, 2 * mine.drawn, 2 * mine.drawn},
           true});
    for (const float side : {-1.0f, 1.0f}) {
      const float x = kWidth / 2.0f + side * walls;
      view.hazards.push_back({"GeneralObstacleMovment", {side < 0 ? x - 60 : x, wallsY, 60, 3.0f * kHeight}});
    }
    bot.Play(view, kWidth, kHeight);
    wallsY += fall;
    if (frame < kSettle) continue;
    out.nearest = std::min(out.nearest, Distance(mine.at, ship) - kMineReach - kShipReach);
    out.farthestUpOrDown = std::max(out.farthestUpOrDown, std::abs(ship.y - (kFingerY - kShipAbove)));
    // It explodes once well below the ship.
    if (mine.at.y > ship.y + kHeight / 5.0f) break;
    mine.at = MoveTowards(mine.at, ship, fall) + Vector2{0, fall};
  }
  return out;
}

TEST_F(SightTest, ItGetsAwayFromAHomingMineSidewaysOrUpAndDown) {
  const struct {
    const char* what;
    Mine mine;
    float fall;
    float walls;  // from the middle, pixels
    bool upOrDown;
    std::vector<float> reactions;
  } cases[] = {
      {"a mine coming from the left, at the starting speed", {{200, 150}}, 4, 1000, false, {0, kHuman}},
      {"a mine coming from straight above, at speed", {{270, 100}}, 8, 1000, false, {0, kHuman}},
      // A mine falls as fast as it can home: it never rises, and the way out is up.
      {"a mine from the right, a little above the ship between rocks", {{370, 700}}, 4, 110, true, {0}},
  };
  for (const auto& c : cases) {
    for (const float reaction : c.reactions) {
      SCOPED_TRACE(testing::Message() << c.what << ", reacting after " << reaction << " s");
      const Outcome out = PlayAgainstMine(c.mine, c.fall, c.walls, reaction);
      EXPECT_GT(out.nearest, 0);
      if (c.upOrDown) {
        EXPECT_GT(out.farthestUpOrDown, kHeight * 0.05f);
      }
    }
  }
}

// A shock about to strike where the ship is, with rocks as tall as the screen close on either side:
// the way out is back or up.
TEST_F(SightTest, ItLeavesAShockItCannotLeaveSideways) {
  Autoplayer bot;
  bot.SetReaction(0);
  const Vector2 rest{kWidth / 2.0f, kFingerY - kShipAbove};
  constexpr float kStrike = 58;
  float nearest = 1e9f, farthest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    ScreenView view;
    const Vector2 finger = bot.finger().value_or(Vector2{kWidth / 2.0f, kFingerY});
    const Vector2 ship{finger.x, finger.y - kShipAbove};
    view.ship = ship;
    view.hazards.push_back({"shock", {rest.x - kStrike, rest.y - kStrike, 2 * kStrike, 2 * kStrike}, true});
    for (const float side : {-1.0f, 1.0f}) {
      const float x = kWidth / 2.0f + side * 90;
      view.hazards.push_back(
          {"GeneralObstacleMovment", {side < 0 ? x - 60 : x, -kHeight, 60, 3.0f * kHeight}});
    }
    bot.Play(view, kWidth, kHeight);
    farthest = std::max(farthest, std::abs(ship.y - rest.y));
    // It strikes once its marker has closed in, a second and a half after it showed.
    if (frame >= 84) nearest = std::min(nearest, Distance(ship, rest) - kStrike - kShipReach);
  }
  EXPECT_GT(nearest, 0);
  EXPECT_GT(farthest, kHeight * 0.05f);
}

}  // namespace
