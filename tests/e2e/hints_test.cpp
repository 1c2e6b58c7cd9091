// A new player's first answer rows in a real window, at both sizes: the hint is drawn in white, over
// no other text, and clear of the question and the ship.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "harness.h"

namespace {

using e2e::Game;
using e2e::Image;

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The `banner` and `ship` lines of a report.
std::vector<std::pair<std::string, Box>> Gates(const std::filesystem::path& report) {
  std::vector<std::pair<std::string, Box>> out;
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, label;
    Box b;
    fields >> kind >> label >> b.x >> b.y >> b.w >> b.h;
    if (fields && (kind == "banner" || kind == "ship")) out.push_back({kind, b});
  }
  return out;
}

class HintsTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  }
};

TEST_P(HintsTest, TheAnswerRowsHintIsDrawnInWhiteClearOfTheQuestionAndTheShip) {
  const auto [width, height] = GetParam();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const auto dir = e2e::TempDir("hints-" + size);
  // Seed 3: the bot's first row is on its way, its banner in view, at this frame.
  Game game({"--scene", "MainGame", "--window", size, "--seed", "3", "--autoplay", "--frames", "420",
             "--screenshot", (dir / "shot.png").string(), "--report", (dir / "report.txt").string(),
             "--data-dir", (dir / "data").string()},
            {"SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(game.Wait(120), 0);
  const auto shot = Image::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  shot->SavePNG(e2e::TempDir("hints-shots") / (size + ".png"));

  const auto texts = e2e::ReadTexts(dir / "report.txt");
  const e2e::Text* hint = nullptr;
  for (const e2e::Text& t : texts) {
    if (t.path.find("/FirstHints/") != std::string::npos) hint = &t;
  }
  ASSERT_TRUE(hint) << "no hint on screen";
  EXPECT_EQ(hint->text.substr(hint->text.find_first_not_of(' ')),
            "Fly through the box that holds the answer");
  for (const std::string& overlap : e2e::Overlapping(texts, static_cast<float>(shot->height())))
    ADD_FAILURE() << overlap;
  const Box drawn{hint->x, hint->y, hint->w, hint->h};
  for (const auto& [kind, at] : Gates(dir / "report.txt")) {
    // The ship is reported by its point: the room it takes is a ship's length each way.
    const float room = kind == "ship" ? static_cast<float>(shot->height()) / 20 : 0;
    EXPECT_FALSE(Overlap(drawn, {at.x - room, at.y - room, at.w + 2 * room, at.h + 2 * room}))
        << "over the " << kind;
  }

  // White letters, drawn whole: a hint faded out or under something would not show them.
  const int x = static_cast<int>(hint->x), y = static_cast<int>(hint->y);
  const int w = static_cast<int>(hint->w), h = static_cast<int>(hint->h);
  EXPECT_GT(shot->CountNear(x, y, w, h, {1, 1, 1}, 0.15f), w * h / 20) << "the letters";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintsTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& p) { return std::to_string(p.param.first); });

}  // namespace
