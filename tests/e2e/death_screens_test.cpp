// After a crash in a real window, the summary says what ended the run, at both window sizes: a
// shock, a homing mine, the laser and a wrong box, each played to its end (the second chance runs
// out by itself). The screenshots are kept for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using e2e::Game;
using e2e::Image;
using e2e::Pixel;

struct Ending {
  const char* name;
  std::vector<std::string> play;  // how the run is brought to its end
  const char* words;              // the start of what the summary says
};

float Luminance(Pixel p) {
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
}

float Contrast(Pixel a, Pixel b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(DeathScreensTest, TheSummarySaysWhatEndedTheRunReadablyAndClearOfTheOtherTexts) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const std::vector<Ending> endings{
      {"shock", {"--seed", "3", "--stage", "volley"}, "A shock"},
      {"mine", {"--seed", "3", "--stage", "circle"}, "A homing mine"},
      {"laser", {"--seed", "3", "--stage", "boss1"}, "The laser"},
      {"wrong-box",
       {"--scene", "MainGame", "--seed", "5", "--autoplay", "--autoplay-miss", "2", "--runs", "1"},
       "Wrong box: you took "},
  };
  for (const std::string size : {"540x960", "1080x1920"}) {
    const int width = std::stoi(size.substr(0, size.find('x')));
    const int height = std::stoi(size.substr(size.find('x') + 1));
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::string(e.name) + " at " + size);
      const auto dir = e2e::TempDir(std::string("death-") + e.name + "-" + size);
      const auto shotFile = e2e::ScreensFolder("death-screens") / (std::string(e.name) + "-" + size + ".png");
      std::vector<std::string> args = e.play;
      for (const std::string& a :
           {std::string("--window"), size, std::string("--frames"), std::string("800"),
            std::string("--screenshot"), shotFile.string(), std::string("--report"),
            (dir / "report.txt").string(), std::string("--data-dir"), (dir / "data").string()})
        args.push_back(a);
      Game game(args, {"SDL_AUDIODRIVER=dummy"});
      ASSERT_EQ(game.Wait(90), 0);
      const auto shot = Image::Load(shotFile);
      ASSERT_TRUE(shot);

      const auto texts = e2e::ReadTexts(dir / "report.txt");
      const auto cause = std::find_if(texts.begin(), texts.end(), [](const e2e::Text& t) {
        return t.path == "Canvas/Panels/LosePanel/Card/LossCause";
      });
      ASSERT_NE(cause, texts.end()) << "no words for the cause on the summary";
      const std::string said = cause->text.substr(cause->text.find_first_not_of(' '));
      EXPECT_EQ(said.rfind(e.words, 0), 0u) << said;
      EXPECT_TRUE(cause->x >= 0 && cause->x + cause->w <= width) << "cut off at the sides";
      for (const std::string& overlap : e2e::Overlapping(texts, static_cast<float>(height)))
        ADD_FAILURE() << overlap;

      // The words against the card around them: the brightest pixel of the text's box, the card
      // just left of it.
      Pixel ink{0, 0, 0};
      for (int y = static_cast<int>(cause->y); y < static_cast<int>(cause->y + cause->h); ++y) {
        for (int x = static_cast<int>(cause->x); x < static_cast<int>(cause->x + cause->w); ++x) {
          if (Luminance(shot->At(x, y)) > Luminance(ink)) ink = shot->At(x, y);
        }
      }
      const Pixel card = shot->At(static_cast<int>(cause->x) - 4, static_cast<int>(cause->y + cause->h / 2));
      EXPECT_GE(Contrast(ink, card), 4.5f);
    }
  }
}

}  // namespace
