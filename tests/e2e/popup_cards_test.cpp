// The menu's pop-up cards hide what is behind them: in a real window, each pop-up is opened by taps
// where its buttons are drawn, and wherever a text of the page below lies under the card, the card's
// pixels there stand within 1.5:1 of the card's own colour just beside that text. The screenshots
// stay in popup-screens/ beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using namespace e2e;

// A point of the menu's layout: interface units from the middle, y up, on the 1080 x 1920 reference.
struct At {
  float x, y;
};

constexpr At kGreetingClose{390, 350};
constexpr At kShop{-420, -700}, kDaily{0, -700}, kStats{210, -700}, kLeaderboard{420, -700};
constexpr At kLevelBadge{0, 290}, kSettings{440, 865}, kCredits{420, 415}, kHowToPlay{420, 265};
constexpr At kCoinsShop{440, 730}, kExchangeTwenty{0, -245};

struct PopupCase {
  const char* name;
  std::vector<At> taps;  // one every 40 frames
  const char* popup;     // its object under the menu's pop-ups
  float cardWidth, cardHeight;
};

const std::vector<PopupCase>& Cases() {
  static const std::vector<PopupCase> cases = {
      {"greeting", {}, "Links", 860, 780},
      {"leaderboard", {kGreetingClose, kLeaderboard}, "Leaderboard", 900, 1500},
      {"level", {kGreetingClose, kLevelBadge}, "Alert", 860, 660},
      {"stats", {kGreetingClose, kStats}, "BigAlert", 960, 1080},
      {"daily", {kGreetingClose, kDaily}, "DailyReward", 920, 1200},
      {"credits", {kGreetingClose, kSettings, kCredits}, "Credits", 860, 1320},
      {"how-to-play", {kGreetingClose, kSettings, kHowToPlay}, "Alert", 860, 660},
      {"exchange", {kGreetingClose, kShop, kCoinsShop}, "CoinsShop", 860, 980},
      // An alert raised over another pop-up hides that one's texts too.
      {"exchange-short", {kGreetingClose, kShop, kCoinsShop, kExchangeTwenty}, "Alert", 860, 660},
  };
  return cases;
}

struct Box {
  float x, y, w, h;  // window pixels from the top left
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

Box Intersect(const Box& a, const Box& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Luminance(Pixel p) {
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
}

float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

class MenuPopupCardsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuPopupCardsTest, NoTextBehindACardShowsThroughIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const std::string size = GetParam();
  const auto dir = TempDir("popup-cards-" + size);
  int total = 0;  // small cards in the middle may have no text behind them
  for (const PopupCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto here = dir / c.name;
    std::filesystem::create_directories(here);
    std::ofstream replay(here / "taps.txt");
    int frame = 20;
    for (At at : c.taps) {
      const float x = 0.5f + at.x / 1080, y = 0.5f - at.y / 1920;
      replay << frame << " began " << x << ' ' << y << '\n'
             << frame + 1 << " ended " << x << ' ' << y << '\n';
      frame += 40;
    }
    replay.close();
    const auto shot = ScreensFolder("popup-screens") / (size + "-" + c.name + ".png");
    Game game({"--window", size, "--seed", "5", "--frames", std::to_string(frame + 40), "--replay",
               (here / "taps.txt").string(), "--screenshot", shot.string(), "--report",
               (here / "report.txt").string(), "--data-dir", (here / "data").string()},
              {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(game.Wait(60), 0);
    const auto picture = Image::Load(shot);
    ASSERT_TRUE(picture);

    // The game's area is the largest 9:16 part of the window, in its middle; the card stands in
    // the middle of it. Its rounded corners and edge are left out.
    const float scale = std::min(picture->width() / 1080.0f, picture->height() / 1920.0f);
    const float inset = 40 * scale;
    const Box card{picture->width() / 2.0f - c.cardWidth * scale / 2 + inset,
                   picture->height() / 2.0f - c.cardHeight * scale / 2 + inset,
                   c.cardWidth * scale - 2 * inset, c.cardHeight * scale - 2 * inset};

    // What the card itself shows, with a margin for the glow of its texts. The report lists no
    // pictures: the card's pictures (the reward tiles) stand where the items that hold its texts
    // are, so each such item is left out whole, by the box around its texts and a margin.
    const std::string own = std::string("Canvas/Popups/") + c.popup + "/Card/";
    std::vector<Box> ownItems;
    std::map<std::string, Box> groups;
    const auto addOwn = [&](const std::string& path, Box b, float margin) {
      ownItems.push_back({b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin});
      const size_t slash = path.find('/', own.size());
      if (slash == std::string::npos) return;
      const auto [it, fresh] = groups.emplace(path.substr(0, slash), b);
      if (!fresh) {
        const float x1 = std::max(it->second.x + it->second.w, b.x + b.w);
        const float y1 = std::max(it->second.y + it->second.h, b.y + b.h);
        it->second.x = std::min(it->second.x, b.x);
        it->second.y = std::min(it->second.y, b.y);
        it->second.w = x1 - it->second.x;
        it->second.h = y1 - it->second.y;
      }
    };
    std::vector<Text> behind;
    for (const Text& t : ReadTexts(here / "report.txt")) {
      if (t.path.rfind(own, 0) == 0) {
        addOwn(t.path, {t.x, t.y, t.w, t.h}, 8);
      } else if (t.path.rfind("Canvas/Popups/" + std::string(c.popup) + "/", 0) != 0) {
        behind.push_back(t);
      }
    }
    for (const auto& [path, button] : ReadButtons(here / "report.txt")) {
      if (path.rfind(own, 0) == 0) addOwn(path, {button.x, button.y, button.w, button.h}, 4);
    }
    for (const auto& [path, b] : groups) {
      const float margin = 60 * scale;
      ownItems.push_back({b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin});
    }
    const auto cardOnly = [&](int x, int y) {
      return card.Contains(x, y) &&
             std::none_of(ownItems.begin(), ownItems.end(), [&](const Box& b) { return b.Contains(x, y); });
    };

    int measured = 0;
    for (const Text& t : behind) {
      const Box under = Intersect({t.x, t.y, t.w, t.h}, card);
      std::vector<float> ink;
      for (int y = static_cast<int>(under.y); y < static_cast<int>(under.y + under.h); ++y) {
        for (int x = static_cast<int>(under.x); x < static_cast<int>(under.x + under.w); ++x) {
          if (cardOnly(x, y)) ink.push_back(Luminance(picture->At(x, y)));
        }
      }
      // The card beside the text: bands just above and below it, where the card's colour is what
      // it would be under the text.
      std::vector<float> beside;
      const int gap = static_cast<int>(6 * scale) + 2, band = static_cast<int>(10 * scale) + 2;
      for (int x = static_cast<int>(under.x); x < static_cast<int>(under.x + under.w); ++x) {
        for (int d = gap; d < gap + band; ++d) {
          for (int y : {static_cast<int>(t.y) - d, static_cast<int>(t.y + t.h) + d}) {
            if (cardOnly(x, y)) beside.push_back(Luminance(picture->At(x, y)));
          }
        }
      }
      if (ink.size() < 20 || beside.size() < 20) continue;
      std::nth_element(beside.begin(), beside.begin() + beside.size() / 2, beside.end());
      const float cardColour = beside[beside.size() / 2];
      const auto [darkest, brightest] = std::minmax_element(ink.begin(), ink.end());
      const float through = std::max(Contrast(*brightest, cardColour), Contrast(*darkest, cardColour));
      EXPECT_LT(through, 1.5f) << t.path << " \"" << t.text << "\" reads through the card";
      ++measured;
    }
    total += measured;
  }
  EXPECT_GT(total, 5) << "hardly any text of the pages lies behind the cards: nothing was measured";
}

INSTANTIATE_TEST_SUITE_P(BothSizes, MenuPopupCardsTest, ::testing::Values("540x960", "1080x1920"));

}  // namespace
