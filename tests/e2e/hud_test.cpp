// The run's HUD against the play area: nothing it draws hides what the player must see, and the
// coming question it docks in its band is drawn there, readable, in its gate's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

using namespace e2e;

struct Size {
  int width, height;
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Reports of one seeded autoplay run, headless, after every `every` frames up to `last`: one
// program writes them all as it plays.
std::vector<std::filesystem::path> Snapshots(int seed, int every, int last, const Size& size) {
  const auto dir = TempDir("hud-seed" + std::to_string(seed) + "-" + size.Text());
  const auto report = dir / "report.txt";
  Game game({"--headless", "--scene", "MainGame", "--autoplay", "--seed", std::to_string(seed), "--window",
             size.Text(), "--frames", std::to_string(last), "--report", report.string(), "--report-every",
             std::to_string(every), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(game.Wait(600), 0);
  std::vector<std::filesystem::path> reports;
  for (int f = every; f <= last; f += every) {
    reports.push_back(dir / ("report-" + std::to_string(f) + ".txt"));
    EXPECT_TRUE(std::filesystem::exists(reports.back())) << reports.back();
  }
  return reports;
}

int Count(const std::filesystem::path& report, const std::string& kind) {
  std::ifstream in(report);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.starts_with(kind + " ");
  return n;
}

// Every second of two long seeded runs, answer rows and letter grids, bosses and power-ups among them.
TEST(HudTest, ThroughLongRunsTheHudHidesNoBoxBannerLetterPickupOrBossBar) {
  for (int seed : {5, 7}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::set<std::string> seen;
    int withBars = 0, withChip = 0, withBoss = 0;
    for (const auto& report : Snapshots(seed, 60, 9000, {540, 960})) {
      for (const std::string& overlap : HudOverPlay(report)) {
        if (seen.insert(overlap).second) ADD_FAILURE() << report.filename() << ": " << overlap;
      }
      withBars += Count(report, "bar");
      withChip += Count(report, "chip");
      withBoss += Count(report, "boss");
    }
    // What the check looks at turns up in the run, so that it checks something.
    EXPECT_GT(withBars, 0);
    EXPECT_GT(withChip, 0);
    if (seed == 7) {
      EXPECT_GT(withBoss, 0);
    }
  }
}

class HudInAWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  }
};

// The busiest moments of power-ups and bosses, drawn, where the texts' ink is known.
TEST_F(HudInAWindowTest, TheStagesOfPowerUpsAndBossesKeepTheHudClearOfThePlayArea) {
  for (const Size& size : {Size{540, 960}, Size{1080, 1920}}) {
    for (const char* stage : {"heaviest", "wearing", "boss1", "boss2", "boss2angry", "eye", "letters"}) {
      SCOPED_TRACE(std::string(stage) + " at " + size.Text());
      const auto dir = TempDir(std::string("hud-") + stage + "-" + size.Text());
      Game game({"--window", size.Text(), "--scene", "MainGame", "--stage", stage, "--frames", "150",
                 "--report", (dir / "report.txt").string(), "--data-dir", (dir / "data").string()},
                {"SDL_AUDIODRIVER=dummy"});
      ASSERT_EQ(game.Wait(60), 0);
      for (const std::string& overlap : HudOverPlay(dir / "report.txt")) ADD_FAILURE() << overlap;
    }
  }
}

std::optional<Reported> One(const std::vector<Reported>& report, const std::string& kind) {
  for (const Reported& r : report)
    if (r.kind == kind) return r;
  return std::nullopt;
}

// Half a second into the run the first banner is still above the window; its sum is in the band.
TEST_F(HudInAWindowTest, TheFirstSumShowsInTheBandBeforeItsBannerIsInTheWindow) {
  for (const Size& size : {Size{540, 960}, Size{1080, 1920}}) {
    SCOPED_TRACE(size.Text());
    const auto dir = TempDir("hud-dock-" + size.Text());
    Game game({"--window", size.Text(), "--scene", "MainGame", "--autoplay", "--seed", "5", "--frames", "30",
               "--screenshot", (dir / "shot.png").string(), "--report", (dir / "report.txt").string(),
               "--data-dir", (dir / "data").string()},
              {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(game.Wait(60), 0);
    const auto shot = Image::Load(dir / "shot.png");
    ASSERT_TRUE(shot);
    shot->SavePNG(ScreensFolder("hud-screens") / ("dock-" + size.Text() + ".png"));
    const std::vector<Reported> report = ReadReport(dir / "report.txt");
    const std::optional<Reported> banner = One(report, "banner"), dock = One(report, "dock");
    ASSERT_TRUE(banner && dock);
    std::ifstream lines(dir / "report.txt");
    std::optional<float> bandBottom;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream f(line);
      std::string kind;
      float x, y, w, h;
      if (f >> kind >> x >> y >> w >> h && kind == "hud") bandBottom = y + h;
    }
    ASSERT_TRUE(bandBottom);
    EXPECT_LT(banner->y + banner->h, 0) << "the banner is still above the window";
    EXPECT_EQ(dock->label, banner->label);
    EXPECT_GE(dock->y, 0);
    EXPECT_LE(dock->y + dock->h, *bandBottom) << "inside the band";
    // The ink of its text at a reading size (a tenth of the banner's height is nothing to read).
    EXPECT_GE(dock->h, 0.025f * static_cast<float>(size.height));
    const int inGateColour =
        shot->CountNear(static_cast<int>(dock->x), static_cast<int>(dock->y), static_cast<int>(dock->w),
                        static_cast<int>(dock->h), dock->colour, 0.12f);
    EXPECT_GT(inGateColour, static_cast<int>(dock->w * dock->h / 8))
        << "its text is drawn in the gate's colour";
  }
}

}  // namespace
