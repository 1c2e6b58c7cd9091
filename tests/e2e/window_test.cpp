// The real program in a real window under Xvfb (and drawing off screen), checked on its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "e2e/harness.h"

namespace {

using namespace e2e;

// Matched with a wide tolerance of 0.18 a channel value, since the ship is not one flat colour.
constexpr Pixel kShipPink{0.99f, 0.05f, 0.31f};
// These must agree with the 540x960 passed as --window in each session below: they decide which
// boxes are wholly on screen and bound the pixel loops.
constexpr int kWidth = 540, kHeight = 960;

// Asks only whether the variable is set; no connection to the display is tried.
bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The temporary stream closes at the end of the statement, so the text is on disk before a game is
// started to read it.
void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Everything of a gate and the ship that the report says is on screen is drawn there.
void ExpectGateAndShipDrawn(const Image& shot, const std::vector<Reported>& report) {
  // Counted so that a report with no gate or no ship fails at the end instead of passing with
  // nothing checked.
  int boxesSeen = 0, bannersSeen = 0, shipsSeen = 0;
  for (const Reported& r : report) {
    // Boxes and banners partly outside the window are skipped, because the pixel counts expected
    // below assume the whole rectangle is visible.
    const bool onScreen = r.x >= 0 && r.y >= 0 && r.x + r.w <= kWidth && r.y + r.h <= kHeight;
    if (r.kind == "box" && onScreen) {
      // The box picture is the gate colour shaded from 0.8 at the top to 0.7 at the bottom; its number
      // is white on deep colours and night blue on light ones.
      const Pixel shaded{r.colour.r * 0.75f, r.colour.g * 0.75f, r.colour.b * 0.75f};
      // The middle 70% each way leaves out the edges and is 0.49 of the area; over 35% of it must
      // have the box colour, as the number covers some. A 100 x 100 box gives 4900 pixels looked
      // at, of which about 1715 must match.
      const int inner =
          shot.CountNear(static_cast<int>(r.x + r.w * 0.15f), static_cast<int>(r.y + r.h * 0.15f),
                         static_cast<int>(r.w * 0.7f), static_cast<int>(r.h * 0.7f), shaded, 0.16f);
      EXPECT_GT(inner, static_cast<int>(r.w * r.h * 0.49f * 0.35f))
          << "box " << r.label << " at " << r.x << "," << r.y;
      // The report does not say which of the two inks a box uses, so both are counted in its
      // middle half and added up.
      int ink = 0;
      for (const Pixel colour : {Pixel{1, 1, 1}, Pixel{0.043f, 0.063f, 0.188f}}) {
        ink += shot.CountNear(static_cast<int>(r.x + r.w * 0.25f), static_cast<int>(r.y + r.h * 0.25f),
                              static_cast<int>(r.w * 0.5f), static_cast<int>(r.h * 0.5f), colour, 0.1f);
      }
      EXPECT_GT(ink, 30) << "the number on box " << r.label;
      ++boxesSeen;
    } else if (r.kind == "banner" && onScreen) {
      // The banner is compared with the gate colour as reported, without the 0.75 shading used for
      // boxes.
      const int text = shot.CountNear(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                                      static_cast<int>(r.h), r.colour, 0.12f);
      EXPECT_GT(text, 150) << "the sum " << r.label << " in the gate colour";
      ++bannersSeen;
    } else if (r.kind == "ship") {
      // A ship's x and y are its centre, not its top left corner as for a box, so the 60 x 60
      // square starts 30 pixels before them.
      const int pink =
          shot.CountNear(static_cast<int>(r.x) - 30, static_cast<int>(r.y) - 30, 60, 60, kShipPink, 0.18f);
      EXPECT_GT(pink, 150) << "the ship at " << r.x << "," << r.y;
      ++shipsSeen;
    }
  }
  // A gate may have a box cut off by the window edge, so two whole ones are enough, but there must
  // be exactly one banner and one ship.
  EXPECT_GE(boxesSeen, 2);
  EXPECT_EQ(bannersSeen, 1);
  EXPECT_EQ(shipsSeen, 1);
}

// Both come from the same run, so a place named in the report can be looked up in the picture.
struct Shot {
  Image image;
  std::vector<Reported> report;
};

// The lower middle is touched at frame 10 and held; at frame 170 the first gate is half way down.
Shot Replayed(const std::string& name, bool headless) {
  const auto dir = TempDir(name);
  WriteFile(dir / "touch.txt", "# the lower middle, held\n10 began 0.5 0.85\n");
  std::vector<std::string> args{"--scene",      "MainGame",
                                "--replay",     (dir / "touch.txt").string(),
                                "--frames",     "170",
                                "--seed",       "5",
                                "--screenshot", (dir / "shot.png").string(),
                                "--report",     (dir / "report.txt").string(),
                                "--data-dir",   (dir / "data").string(),
                                "--window",     "540x960"};
  if (headless) args.insert(args.begin(), "--headless");
  // Headless, DISPLAY is emptied for the game, so a run that still reached for a display would not
  // find the one the tests have.
  Game game(args, headless ? std::vector<std::string>{"DISPLAY="} : std::vector<std::string>{});
  EXPECT_EQ(game.Wait(60), 0);
  auto image = Image::Load(dir / "shot.png");
  // ASSERT macros need a function returning void; throwing ends the test here all the same, and
  // gtest reports it as a failure.
  if (!image) throw std::runtime_error("no screenshot written");
  return {*image, ReadReport(dir / "report.txt")};
}

TEST(WindowTest, AReplayedTouchShowsTheShipUnderAFallingGateInAWindow) {
  if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const Shot shot = Replayed("window", false);
  EXPECT_EQ(shot.image.width(), kWidth);
  EXPECT_EQ(shot.image.height(), kHeight);
  ExpectGateAndShipDrawn(shot.image, shot.report);
}

// Runs without a display too, so it has no skip. "The same" means passing the same checks on gate
// and ship as the window's picture.
TEST(WindowTest, HeadlessDrawingNeedsNoDisplayAndDrawsTheSame) {
  const Shot shot = Replayed("headless", true);
  ExpectGateAndShipDrawn(shot.image, shot.report);
}

TEST(WindowTest, ARealMousePressPlacesTheShip) {
  if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("mouse");
  // No --frames here: the session lasts until Stop, while the real pointer is moved in real time.
  Game game({"--scene", "MainGame", "--window", "540x960", "--seed", "5", "--screenshot",
             (dir / "shot.png").string(), "--report", (dir / "report.txt").string(), "--data-dir",
             (dir / "data").string()});
  const std::string window = FindWindow(20);
  ASSERT_FALSE(window.empty()) << "no window came up";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  MouseDown(window, 270, 800);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The drag ends away from the press at 270, 800, so the ship's final place tells whether the
  // move was followed.
  MouseMove(window, 200, 780);
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));  // the first gate comes down
  MouseUp(window, 200, 780);
  // The picture and report are read only once the game has ended.
  EXPECT_EQ(game.Stop(20), 0);
  const auto image = Image::Load(dir / "shot.png");
  ASSERT_TRUE(image);
  const auto report = ReadReport(dir / "report.txt");
  const auto ship =
      std::find_if(report.begin(), report.end(), [](const Reported& r) { return r.kind == "ship"; });
  ASSERT_NE(ship, report.end()) << "the press placed the ship";
  EXPECT_NEAR(ship->x, 200, 3) << "and the drag moved it";
  // Half a unit is 48 pixels at this window height, so the ship is expected at y = 732.
  EXPECT_NEAR(ship->y, 780 - 48, 3) << "half a unit above the pointer";
  ExpectGateAndShipDrawn(*image, report);
}

// The bot plays in a window as it does headless; the player can watch it.
TEST(WindowTest, TheBotPlaysInAWindowUnderTheRightBoxAndToTheEndOfItsRun) {
  if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("autoplay");
  Game game({"--scene", "MainGame", "--window", "540x960", "--autoplay", "--frames", "170", "--seed", "5",
             "--screenshot", (dir / "mid.png").string(), "--report", (dir / "mid.txt").string(), "--data-dir",
             (dir / "data").string()});
  ASSERT_EQ(game.Wait(60), 0);
  const auto image = Image::Load(dir / "mid.png");
  ASSERT_TRUE(image);
  const auto report = ReadReport(dir / "mid.txt");
  ExpectGateAndShipDrawn(*image, report);
  const auto banner =
      std::find_if(report.begin(), report.end(), [](const Reported& r) { return r.kind == "banner"; });
  const auto ship =
      std::find_if(report.begin(), report.end(), [](const Reported& r) { return r.kind == "ship"; });
  ASSERT_NE(banner, report.end());
  ASSERT_NE(ship, report.end());
  // A label such as "3+4" is cut at the plus sign and gives 7; the right box is the one labelled
  // "7".
  const int sum = std::stoi(banner->label.substr(0, banner->label.find('+'))) +
                  std::stoi(banner->label.substr(banner->label.find('+') + 1));
  const auto right = std::find_if(report.begin(), report.end(), [&](const Reported& r) {
    return r.kind == "box" && r.label == std::to_string(sum);
  });
  ASSERT_NE(right, report.end()) << banner->label;
  // A box's x is its left edge, so half its width is added to compare with the ship's centre: a
  // box at 300, 100 wide, wants the ship within 3 pixels of 350.
  EXPECT_NEAR(ship->x, right->x + right->w / 2, 3) << "under the box of " << banner->label;

  // A second session, with its own data folder so that nothing saved by the first carries over,
  // plays one run to its loss. Errors are dropped, leaving only standard output in the text
  // checked.
  const std::string out =
      e2e::Run(std::string(SUMFALL_PATH) + " --window 540x960 --autoplay --autoplay-miss 1 --runs 1 " +
               "--seed 5 --screenshot '" + (dir / "end.png").string() + "' --data-dir '" +
               (dir / "data-end").string() + "' 2>/dev/null");
  // rfind from position 0 can match only at the very start, so this is a test for the prefix.
  EXPECT_EQ(out.rfind("run 1 seed 5 frames ", 0), 0u) << out;
  EXPECT_NE(out.find(" cause Box "), std::string::npos) << out;
  const auto end = Image::Load(dir / "end.png");
  ASSERT_TRUE(end);
  EXPECT_GT(end->CountNear(150, 70, 240, 60, {1, 1, 1}, 0.1f), 400) << "GAME OVER";
}

// Stars pulsing under a pop-up's dim and card, drawn where little changed over the frame kept from
// before, show what drawing every frame whole shows; and most of each such frame is kept.
TEST(WindowTest, FramesDrawnOverTheOneBeforeShowWhatFramesDrawnWholeShow) {
  if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto dir = TempDir("kept");
  // An empty replay brings no touch, so the greeting stays open for all 150 frames.
  WriteFile(dir / "none.txt", "");
  WriteFile(dir / "pause.txt", "10 began 0.907 0.052\n12 ended 0.907 0.052\n");
  struct Case {
    const char* name;
    std::string args;
  };
  for (const Case& c :
       {Case{"greeting", "--replay '" + (dir / "none.txt").string() + "' --frames 150"},
        Case{"pause", "--scene MainGame --replay '" + (dir / "pause.txt").string() + "' --frames 150"}}) {
    SCOPED_TRACE(c.name);
    // Indexed by `whole`: 0 is the picture with frames kept, 1 the one with every frame drawn
    // whole.
    std::optional<Image> shots[2];
    double drawnAnew = 0;
    // Both sessions share seed, touches and frame count, so the stars should be at the same point
    // of their pulse; only --draw-whole and the output paths differ.
    for (const bool whole : {false, true}) {
      const std::string name = std::string(c.name) + (whole ? "-whole" : "-kept");
      const std::string out =
          e2e::Run(std::string(SUMFALL_PATH) + " --window 540x960 --seed 11 --stats " + c.args +
                   " --screenshot '" + (dir / (name + ".png")).string() + "' --data-dir '" +
                   (dir / name).string() + "'" + (whole ? " --draw-whole" : "") + " 2>/dev/null");
      shots[whole] = Image::Load(dir / (name + ".png"));
      ASSERT_TRUE(shots[whole]) << out;
      const std::string figure = "pixels drawn anew per frame drawn: ";
      const size_t at = out.find(figure);
      ASSERT_NE(at, std::string::npos) << out;
      // Only the session that keeps frames has its figure judged; stod stops at the first
      // character after the number.
      if (!whole) drawnAnew = std::stod(out.substr(at + figure.size()));
    }
    // Fewer than 259200 of the 518400 pixels may be redrawn per frame on average.
    EXPECT_LT(drawnAnew, 0.5 * kWidth * kHeight) << "frames kept";
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Pixel a = shots[0]->At(x, y), b = shots[1]->At(x, y);
        // The channel that differs most decides, so a shift in one colour is not averaged away by
        // the others.
        const float most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (most > 8 / 255.0f) ++differing;
      }
    }
    // Integer division makes the limit 51 pixels out of 518400.
    EXPECT_LE(differing, kWidth * kHeight / 10000) << "pixels off by more than 8 levels";
  }
}

}  // namespace
