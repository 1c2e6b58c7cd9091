// What the world brings between the gates, drawn in a real window: a letter grid spelled half way
// with its line, a volley of shocks with its warning sign, each kind of obstacle, and the stars.
// Each moment is set up with --stage; the report says where things are, the screenshot must show
// them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "harness.h"

namespace {

using e2e::Game;
using e2e::Image;
using e2e::Pixel;

constexpr int kWidth = 540, kHeight = 960;

// The `letter`, `obstacle` and `shock` lines of a report.
struct Thing {
  std::string kind, label;  // a shock has no label
  float x = 0, y = 0, w = 0, h = 0;
};

std::vector<Thing> ReadWorld(const std::filesystem::path& report) {
  std::vector<Thing> out;
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Thing t;
    fields >> t.kind;
    if (t.kind != "letter" && t.kind != "obstacle" && t.kind != "shock") continue;
    if (t.kind != "shock") fields >> t.label;
    fields >> t.x >> t.y >> t.w >> t.h;
    if (fields) out.push_back(t);
  }
  return out;
}

struct Moment {
  Image shot;
  std::vector<Thing> things;
  std::filesystem::path dir;
};

Moment Play(const std::string& stage, int frames, bool autoplay = false) {
  const auto dir = e2e::TempDir("world-" + stage + "-" + std::to_string(frames));
  std::vector<std::string> args{"--scene",      "MainGame",
                                "--window",     "540x960",
                                "--seed",       "4",
                                "--stage",      stage,
                                "--frames",     std::to_string(frames),
                                "--screenshot", (dir / "shot.png").string(),
                                "--report",     (dir / "report.txt").string(),
                                "--data-dir",   (dir / "data").string()};
  // A player who never hesitates, so that the moment is the same whatever the bot's reaction.
  if (autoplay) args.insert(args.end(), {"--autoplay", "--autoplay-reaction", "0"});
  Game game(args, {"SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(game.Wait(60), 0);
  auto shot = Image::Load(dir / "shot.png");
  if (!shot) throw std::runtime_error("no screenshot of " + stage);
  return {*shot, ReadWorld(dir / "report.txt"), dir};
}

// Pixels of the rectangle (clipped to the window) that are not the night sky behind the play.
float Painted(const Image& shot, const Thing& t) {
  int painted = 0, all = 0;
  for (int y = std::max(0, static_cast<int>(t.y)); y < std::min(kHeight, static_cast<int>(t.y + t.h)); ++y) {
    for (int x = std::max(0, static_cast<int>(t.x)); x < std::min(kWidth, static_cast<int>(t.x + t.w)); ++x) {
      const Pixel p = shot.At(x, y);
      ++all;
      if (std::max({p.r, p.g, p.b}) > 0.3f) ++painted;
    }
  }
  return all > 0 ? static_cast<float>(painted) / static_cast<float>(all) : 0;
}

bool OnScreen(const Thing& t) { return t.x >= 0 && t.y >= 0 && t.x + t.w <= kWidth && t.y + t.h <= kHeight; }

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  }
};

TEST_F(WorldTest, EveryKindOfObstacleIsDrawnWhereItsDeadlyPartsAre) {
  // A circle obstacle's homing mines are told by what moves them.
  const std::map<std::string, std::set<std::string>> kinds{
      {"square", {"SquareObstacle"}},         {"circle", {"CircleObstacle", "FollowThePlayer"}},
      {"blackhole", {"BlackHoleObstacle"}},   {"rocks", {"GeneralObstacleMovment"}},
      {"pocket", {"GeneralObstacleMovment"}}, {"planet", {"planetObstacle"}}};
  for (const auto& [stage, kind] : kinds) {
    SCOPED_TRACE(stage);
    const Moment m = Play(stage, 40);
    m.shot.SavePNG(e2e::TempDir("world-shots") / (stage + ".png"));
    int seen = 0;
    for (const Thing& t : m.things) {
      if (t.kind != "obstacle" || !OnScreen(t)) continue;
      EXPECT_TRUE(kind.count(t.label)) << t.label;
      // The deadly part is the middle of its picture (a disc, for the round ones): much of its
      // square is painted, where nothing is drawn only the dark sky would be.
      EXPECT_GT(Painted(m.shot, t), 0.4f) << t.label << " at " << t.x << "," << t.y;
      ++seen;
    }
    EXPECT_GE(seen, 1);
  }
}

TEST_F(WorldTest, AVolleyIsAnnouncedBySignAndEachShockShowsWhereItWillStrike) {
  // The sign slides down first, harmless; three seconds later the first shock marks the ship's place.
  const Moment sign = Play("volley", 100);
  std::vector<Thing> shocks;
  for (const Thing& t : sign.things)
    if (t.kind == "shock") shocks.push_back(t);
  ASSERT_EQ(shocks.size(), 1u) << "the warning sign";
  const Thing& s = shocks.front();
  EXPECT_NEAR(s.w / s.h, 2.0f, 0.05f);
  const Pixel amber{1.0f, 0.69f, 0.13f};
  EXPECT_GT(sign.shot.CountNear(static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w),
                                static_cast<int>(s.h), amber, 0.2f),
            static_cast<int>(s.w * s.h * 0.1f))
      << "its amber stripes and triangle";

  const Moment marked = Play("volley", 60 * 3 + 40);
  std::vector<Thing> marks;
  for (const Thing& t : marked.things)
    if (t.kind == "shock" && std::abs(t.w - t.h) < 1) marks.push_back(t);
  ASSERT_EQ(marks.size(), 1u) << "one shock so far";
  const Thing& mark = marks.front();
  // Its cyan ring closes in around the ship (whose own eye is cyan too, so the middle is left out).
  int ring = 0;
  const float cx = mark.x + mark.w / 2, cy = mark.y + mark.h / 2;
  for (int y = static_cast<int>(mark.y); y < static_cast<int>(mark.y + mark.h); ++y) {
    for (int x = static_cast<int>(mark.x); x < static_cast<int>(mark.x + mark.w); ++x) {
      const Pixel p = marked.shot.At(x, y);
      const bool outside = std::hypot(x - cx, y - cy) > mark.w * 0.35f;
      ring += outside && p.b > 0.4f && p.g > 0.3f && p.r < p.b - 0.1f;
    }
  }
  EXPECT_GT(ring, 150) << "the cyan marker around the ship";
}

TEST_F(WorldTest, HalfASpelledWordShowsItsLineThroughThePassedLetters) {
  // The bot spells the grid's word once its banner has cleared the HUD's band; a second and a half
  // in, the ship is part way up the path.
  const Moment m = Play("letters", 90, true);
  int letters = 0;
  for (const Thing& t : m.things) letters += t.kind == "letter";
  EXPECT_EQ(letters, 25) << "a five by five grid";
  // The line is mint over the grey of pressed keys, in the grid's lower half.
  const Pixel mint{0.18f, 0.9f, 0.65f};
  EXPECT_GT(m.shot.CountNear(0, kHeight / 2, kWidth, kHeight / 2, mint, 0.15f), 300);
  // The keys' letters are dark on white.
  const Pixel key{0.95f, 0.95f, 0.96f};
  EXPECT_GT(m.shot.CountNear(0, kHeight / 3, kWidth, kHeight * 2 / 3, key, 0.06f), 20000);
}

TEST_F(WorldTest, StarsTwinkleBehindTheWaitingScreen) {
  const auto dir = e2e::TempDir("world-stars");
  Game game({"--scene", "MainGame", "--window", "540x960", "--seed", "4", "--frames", "30", "--screenshot",
             (dir / "shot.png").string(), "--data-dir", (dir / "data").string()},
            {"SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(game.Wait(60), 0);
  const auto shot = Image::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  // Between the score bar and the touch hint nothing but stars is drawn on the night sky.
  int bright = 0;
  for (int y = 170; y < 600; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Pixel p = shot->At(x, y);
      bright += std::min({p.r, p.g, p.b}) > 0.45f;
    }
  EXPECT_GT(bright, 3) << "a few stars";
  EXPECT_LT(bright, 2000) << "small ones";
}

}  // namespace
