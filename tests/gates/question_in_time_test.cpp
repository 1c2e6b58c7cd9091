#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "bot/Autoplayer.h"
#include "bot/ScreenView.h"
#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "gates/lettreBlock.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "support/game_fixture.h"

namespace {

constexpr int kFramesASecond = 60;
constexpr int kLeastReading = kFramesASecond * 14 / 10;  // 1.4 s

// A world rectangle in pixels of the game's area from its top left, as the player sees it.
Rect OnScreen(Rect world) {
  const Camera& camera = *Camera::main();
  const Vector3 a = camera.WorldToScreenPoint(Vector2{world.x, world.y + world.height});
  const Vector3 b = camera.WorldToScreenPoint(Vector2{world.x + world.width, world.y});
  return {a.x, static_cast<float>(Screen::height()) - a.y, b.x - a.x, a.y - b.y};
}

bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<Rect> BlocksOnScreen(const Blocks& row) {
  std::vector<Rect> out;
  const auto take = [&](const GameObject& o) {
    if (const auto* r = o.GetComponent<RectTransform>(); r && o.activeInHierarchy())
      out.push_back(OnScreen(r->worldRect()));
  };
  for (const Ref<Box>& box : row.blocks)
    if (box) take(box->gameObject());
  for (const Ref<lettreBlock>& letter : row.lettreBlocksList)
    if (letter) take(letter->gameObject());
  return out;
}

// One gate followed from its first frame until the ship meets it.
struct Followed {
  Ref<Blocks> row;
  std::string question;
  bool letters = false;
  std::optional<int> firstShown;            // its boxes first show below the band
  std::optional<int> readableSince;         // the question has read without a break since
  std::optional<int> unreadableWhileShown;  // a frame the boxes showed and the question did not
  float speed = 0;
};

struct Reading {
  std::string question;
  bool letters = false;
  int frames = 0;  // of reading before the ship met it
  int shown = 0;   // its boxes were in view for this long before
  std::optional<int> gap;
  float speed = 0;
};

// Plays a long seeded run with the perfect bot and, every frame, holds each coming gate to what the
// player can read: its banner whole in the window, below the HUD's band and under no HUD text, or its
// question docked in the HUD.
class QuestionInTimeTest : public GameTest {
 protected:
  std::vector<Reading> Play(int frames) {
    OpenGame();
    RunFrames(1);
    Autoplayer bot;
    metRows_.clear();
    std::vector<Followed> coming;
    std::vector<Reading> met;
    for (int frame = 0; frame < frames; ++frame) {
      Scene& scene = *SceneManager::GetActiveScene();
      const ScreenView view = ScreenView::Read(scene);
      EXPECT_TRUE(view.hudBand || manager().isLost) << "the band shows through a run, frame " << frame;
      Look(scene, view, frame, coming, met);
      bot.Play(view, Screen::width(), Screen::height());
      RunFrames(1);
    }
    return met;
  }

 private:
  std::vector<Ref<Blocks>> metRows_;

  static bool Readable(const ScreenView& view, const EquationBlock& banner) {
    const std::string& question = banner.text->text;
    const auto whole = [&](const Rect& r) {
      return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(Screen::width()) &&
             r.y + r.height <= static_cast<float>(Screen::height());
    };
    const auto hiddenByHud = [&](const Rect& r, std::string_view own) {
      return std::any_of(view.labels.begin(), view.labels.end(), [&](const ScreenView::Text& label) {
        const bool h =
            label.path.starts_with("Canvas/HUD/") && !label.path.starts_with(own) && Meet(r, label.rect);
        if (h && getenv("DOCKDBG"))
          std::cerr << "HIDDEN " << question << " by " << label.path << " '" << label.text << "' "
                    << label.rect.y << "\n";
        return h;
      });
    };
    for (const ScreenView::Gate& dock : view.docked)
      if (dock.text == question && whole(dock.rect) && !hiddenByHud(dock.rect, "Canvas/HUD/QuestionDock/"))
        return true;
    const auto* rect = banner.text->GetComponent<RectTransform>();
    if (!rect) return false;
    const Rect r = OnScreen(rect->worldRect());
    return whole(r) && !(view.hudBand && Meet(r, *view.hudBand)) && !hiddenByHud(r, "-");
  }

  void Look(Scene& scene, const ScreenView& view, int frame, std::vector<Followed>& coming,
            std::vector<Reading>& met) {
    const float bandBottom = view.hudBand ? view.hudBand->y + view.hudBand->height : 0;
    const auto height = static_cast<float>(Screen::height());
    std::vector<Followed> still;
    for (const GameObject* root : scene.Roots()) {
      for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
        if (!banner->row || !banner->text) continue;
        if (std::find(metRows_.begin(), metRows_.end(), banner->row) != metRows_.end()) continue;
        auto it = std::find_if(coming.begin(), coming.end(),
                               [&](const Followed& f) { return f.row == banner->row; });
        Followed gate;
        if (it != coming.end()) {
          gate = *it;
        } else {
          gate.row = banner->row;
          gate.question = banner->text->text;
          gate.letters = !banner->row->lettreBlocksList.empty();
        }
        const std::vector<Rect> blocks = BlocksOnScreen(*banner->row);
        if (blocks.empty()) continue;
        float lowest = 0;
        bool shows = false;
        for (const Rect& r : blocks) {
          lowest = std::max(lowest, r.y + r.height);
          shows = shows || (r.y + r.height > bandBottom && r.y < height);
        }
        if (view.ship && lowest >= view.ship->y) {
          metRows_.push_back(banner->row);
          if (gate.firstShown) {
            met.push_back(
                {gate.question, gate.letters, gate.readableSince ? frame - *gate.readableSince : 0,
                 frame - *gate.firstShown,
                 gate.unreadableWhileShown ? std::optional(frame - *gate.unreadableWhileShown) : std::nullopt,
                 gate.speed});
          }
          continue;
        }
        if (shows && !gate.firstShown) gate.firstShown = frame;
        if (Readable(view, *banner)) {
          if (!gate.readableSince) gate.readableSince = frame;
        } else {
          gate.readableSince.reset();
          if (gate.firstShown && !gate.unreadableWhileShown) gate.unreadableWhileShown = frame;
        }
        gate.speed = Manager::speed;
        still.push_back(gate);
      }
    }
    // A gate met this frame is left out, and so is one whose row went without meeting the ship.
    coming = std::move(still);
  }
};

class QuestionDockTest : public GameTest {
 protected:
  // The newest row's banner, its text set so that the test tells rows apart.
  void Name(const std::string& text) {
    manager().newEqBlock->GetComponent<EquationBlock>()->ChangeText(text);
  }
  static bool Inside(const Rect& r, const Rect& band) {
    return r.x >= band.x && r.y >= band.y && r.x + r.width <= band.x + band.width &&
           r.y + r.height <= band.y + band.height;
  }
};

// Faster play makes the next row before the ship has met the one before: both questions show,
// the nearer one first and larger, until the ship meets it.
TEST_F(QuestionDockTest, TwoComingRowsShowTheirQuestionsNearestFirstUntilTheShipMeetsTheNearest) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  MakeGate(3);
  Name("1+1");
  // Shielded, so that whichever box it meets, the run goes on.
  PlaceShip({0, -3}).GetComponent<Player>()->isShielded = true;
  const ScreenView alone = ScreenView::Read(*SceneManager::GetActiveScene());
  ASSERT_EQ(alone.docked.size(), 1u);
  EXPECT_EQ(alone.docked[0].text, "1+1");

  RunSeconds(1);
  MakeGate(3);
  Name("2+2");
  RunFrames(1);
  const ScreenView both = ScreenView::Read(*SceneManager::GetActiveScene());
  ASSERT_TRUE(both.hudBand);
  ASSERT_EQ(both.docked.size(), 2u);
  EXPECT_EQ(both.docked[0].text, "1+1");
  EXPECT_EQ(both.docked[1].text, "2+2");
  for (const ScreenView::Gate& dock : both.docked) EXPECT_TRUE(Inside(dock.rect, *both.hudBand)) << dock.text;
  EXPECT_FALSE(Meet(both.docked[0].rect, both.docked[1].rect));
  EXPECT_GT(both.docked[0].rect.height, both.docked[1].rect.height);
  EXPECT_LT(both.docked[0].rect.height, alone.docked[0].rect.height) << "alone, it takes the whole dock";

  std::vector<std::string> shown;
  for (int frame = 0; frame < 5 * kFramesASecond && shown != std::vector<std::string>{"2+2"}; ++frame) {
    RunFrames(1);
    shown.clear();
    for (const ScreenView::Gate& dock : ScreenView::Read(*SceneManager::GetActiveScene()).docked)
      shown.push_back(dock.text);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"2+2"}) << "the first row met, the second alone";
}

struct Case {
  int seed;
  int width, height;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "seed " << c.seed << " at " << c.width << "x" << c.height;
}

// One run a test, so that each stays well within a test's time under the sanitizers.
class EveryGate : public QuestionInTimeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryGate, ReadsFromBeforeItsBoxesShowUntilTheShipMeetsIt) {
  const Case& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Random::InitState(static_cast<uint32_t>(c.seed));
  const std::vector<Reading> met = Play(kFramesASecond * 400);
  ASSERT_GE(met.size(), 20u) << "a long run, through many gates";
  int letterGrids = 0;
  const float startingSpeed = met.front().speed;
  for (size_t i = 0; i < met.size(); ++i) {
    const Reading& r = met[i];
    SCOPED_TRACE("gate " + std::to_string(i + 1) + " \"" + r.question + "\"");
    letterGrids += r.letters ? 1 : 0;
    EXPECT_FALSE(r.gap) << "unreadable " << r.gap.value_or(0) << " frames before the ship met it";
    EXPECT_GE(r.frames, r.shown) << "its boxes showed before its question could be read";
    if (r.speed == startingSpeed) {
      EXPECT_GE(r.frames, kLeastReading);
    }
  }
  if (c.seed == 7) {
    EXPECT_GE(letterGrids, 1) << "the run meets a letter grid";
  }
  const auto worst = std::min_element(met.begin(), met.end(),
                                      [](const Reading& a, const Reading& b) { return a.frames < b.frames; });
  std::cout << "seed " << c.seed << " " << c.width << "x" << c.height << ": " << met.size() << " gates ("
            << letterGrids << " letter grids), first read " << met.front().frames / 60.0f << " s, worst "
            << worst->frames / 60.0f << " s (\"" << worst->question << "\")\n";
}

INSTANTIATE_TEST_SUITE_P(SeedsAndSizes, EveryGate,
                         ::testing::Values(Case{5, 540, 960}, Case{5, 1080, 1920}, Case{7, 540, 960},
                                           Case{7, 1080, 1920}),
                         [](const auto& p) {
                           return "seed" + std::to_string(p.param.seed) + "_" +
                                  std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
