// The lines that teach a new player: each shows the first time its thing comes on screen, once per
// profile, and never where it would hide the question or the ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "bot/Autoplayer.h"
#include "bot/ScreenView.h"
#include "gates/Blocks.h"
#include "gates/lettreBlock.h"
#include "hazards/BossSpawner.h"
#include "hazards/ObstacleRespawner.h"
#include "platform/core/draw.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/stores/prefs.h"
#include "run/FirstHints.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "support/game_fixture.h"

namespace {

using Kind = FirstHints::Kind;

// The hint lines as the designer wrote them, by name.
std::map<std::string, std::string> ListedHints() {
  std::map<std::string, std::string> lines;
  std::ifstream in(std::string(SUMFALL_SOURCE_ASSETS_DIR) + "/lists/hints.txt");
  for (std::string line; std::getline(in, line);) {
    const auto bar = line.find(" | ");
    if (line.starts_with("#") || bar == std::string::npos) continue;
    lines[line.substr(0, bar)] = line.substr(bar + 3);
  }
  return lines;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

constexpr Kind kAllKinds[] = {Kind::Touch,  Kind::AnswerRow, Kind::LetterGrid,
                              Kind::Volley, Kind::Boss,      Kind::PowerUp};

class FirstHintsTest : public GameTest {
 public:
  // A pickup of this kind where the ship is, which takes it at the next physics step.
  void PickupOnShip(const char* kind) { MakeThing(kind, ship()->transform().position()); }

 protected:
  // The hint a player sees now, read off the screen; empty when none shows.
  static std::string Shown() {
    const ScreenView view = ScreenView::Read(*SceneManager::GetActiveScene());
    for (const ScreenView::Text& t : view.labels) {
      if (t.path.find("/FirstHints/") != std::string::npos) return t.text;
    }
    return {};
  }
  static void MarkRead(std::initializer_list<Kind> kinds) {
    for (Kind k : kinds) PlayerPrefs::SetInt(FirstHints::KeyOf(k), 1);
  }
  // A ship that nothing destroys, so that a test of what is shown is not cut short by a shock.
  void PlaceShieldedShip() {
    GameObject& placed = PlaceShip(kShipAt);
    placed.GetComponent<Player>()->isShielded = true;
  }
  // The game scene opened anew with a ship placed by a new touch: the finger of the last one lifted.
  void OpenWithShip() {
    Input::Reset();
    OpenGame();
    RunFrames(1);
    PlaceShieldedShip();
    HoldGeneration();
  }
  // Frames a line shows within `seconds`, and the lines seen.
  struct Watched {
    int frames = 0;
    std::set<std::string> lines;
  };
  Watched Watch(float seconds) {
    Watched w;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      RunFrames(1);
      if (const std::string s = Shown(); !s.empty()) {
        ++w.frames;
        w.lines.insert(s);
      }
    }
    return w;
  }

  static constexpr Vector2 kShipAt{0, -3};
};

struct Case {
  const char* name;  // also the line's name in the list
  Kind kind;
  void (*bringOn)(Manager&, FirstHintsTest&);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EachFirstTime : public FirstHintsTest, public ::testing::WithParamInterface<Case> {};

const Case kCases[] = {
    {"touch", Kind::Touch, [](Manager&, FirstHintsTest&) {}},
    {"answerRow", Kind::AnswerRow,
     [](Manager& m, FirstHintsTest&) {
       m.blockslength = 4;
       m.GenerateColor();
       m.GenerateBlock();
     }},
    {"letterGrid", Kind::LetterGrid,
     [](Manager& m, FirstHintsTest&) {
       m.shortletterBlocksNumber = 4;
       m.GenerateColor();
       m.GenerateLetterBlock();
     }},
    {"volley", Kind::Volley,
     [](Manager& m, FirstHintsTest&) { m.StartRoutine(m.spawner->GenerateElectricChocs(1, 2.0f)); }},
    {"boss", Kind::Boss, [](Manager& m, FirstHintsTest&) { m.bossSpawner->SpawnBoss(0, m); }},
    {"Magnet", Kind::PowerUp, [](Manager&, FirstHintsTest& t) { t.PickupOnShip("Magnet"); }},
};

TEST_P(EachFirstTime, ShowsOnceAndIsRememberedAcrossAReload) {
  const Case& c = GetParam();
  const std::string line = ListedHints().at(c.name);
  for (Kind other : kAllKinds) {
    if (other != c.kind) MarkRead({other});
  }
  OpenWithShip();
  c.bringOn(manager(), *this);
  const Watched first = Watch(12);
  EXPECT_EQ(first.lines, std::set<std::string>{line});
  // Read at an easy pace: a second to look up, then a third of a second a word.
  const auto words = 1 + std::count(line.begin(), line.end(), ' ');
  EXPECT_GE(first.frames, 60 + 20 * words) << "on screen for " << first.frames << " frames";
  EXPECT_EQ(PlayerPrefs::GetInt(FirstHints::KeyOf(c.kind)), 1) << "remembered as read";

  c.bringOn(manager(), *this);
  EXPECT_EQ(Watch(8).frames, 0) << "shown again in the same run";

  OpenWithShip();
  c.bringOn(manager(), *this);
  EXPECT_EQ(Watch(8).frames, 0) << "shown again after the scene was opened anew";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachFirstTime, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The grid's rule shows while the HUD shows the grid's word and before the grid fills the screen,
// so that the first letter is no guess: two seconds of it before the bottom row meets the ship.
TEST_F(FirstHintsTest, TheLetterGridsRuleShowsBeforeItsBottomRowReachesTheShip) {
  for (Kind other : kAllKinds) {
    if (other != Kind::LetterGrid) MarkRead({other});
  }
  OpenWithShip();
  manager().shortletterBlocksNumber = 4;
  manager().GenerateColor();
  manager().GenerateLetterBlock();
  const Blocks* grid = manager().newBlock ? manager().newBlock->GetComponent<Blocks>() : nullptr;
  ASSERT_NE(grid, nullptr);
  const auto lowest = [&] {
    float y = 1e9f;
    for (const Ref<lettreBlock>& letter : grid->lettreBlocksList) {
      if (letter) y = std::min(y, letter->transform().position().y);
    }
    return y;
  };
  const std::string line = ListedHints().at("letterGrid");
  int shownBefore = 0;
  for (int f = 0; f < 20 * 60 && lowest() > ship()->transform().position().y; ++f) {
    RunFrames(1);
    if (Shown() == line) ++shownBefore;
  }
  EXPECT_GE(shownBefore, 2 * 60) << "frames of the rule before the bottom row met the ship";
}

// Each power-up taken first says what that one does.
TEST_F(FirstHintsTest, TheFirstPowerUpSaysWhatTheOneTakenDoes) {
  const auto lines = ListedHints();
  for (const char* kind : {"Shield", "Magnet", "SlowMow", "Boost", "Bullet", "Eye"}) {
    SCOPED_TRACE(kind);
    PlayerPrefs::OpenInMemory();
    MarkRead({Kind::Touch});
    OpenWithShip();
    PickupOnShip(kind);
    EXPECT_EQ(Watch(3).lines, std::set<std::string>{lines.at(kind)});
  }
}

// A hint cut short by the end of the run has not been read: the next run shows it.
TEST_F(FirstHintsTest, AHintCutShortByALossShowsAgain) {
  MarkRead({Kind::Touch});
  OpenGame();
  RunFrames(1);
  PlaceShip(kShipAt);
  HoldGeneration();
  manager().blockslength = 4;
  manager().GenerateColor();
  manager().GenerateBlock();
  for (int f = 0; f < 600 && Shown().empty(); ++f) RunFrames(1);
  ASSERT_FALSE(Shown().empty());
  manager().Lose(*ship(), ship()->transform().position());
  RunFrames(2);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::HINT_ANSWER_ROW), 0);

  OpenWithShip();
  manager().blockslength = 4;
  manager().GenerateColor();
  manager().GenerateBlock();
  EXPECT_EQ(Watch(8).lines, std::set<std::string>{ListedHints().at("answerRow")});
}

// Things that come together are taught in turn, and the one that will pass first: the answer row's
// line shows while its question is on screen, although the touch and the Shield came before it.
TEST_F(FirstHintsTest, ThingsThatComeTogetherAreTaughtInTurnWhatPassesFirst) {
  OpenWithShip();
  PickupOnShip("Shield");
  manager().blockslength = 4;
  manager().GenerateColor();
  manager().GenerateBlock();
  const auto lines = ListedHints();
  std::set<std::string> seen;
  bool rowTaughtWhileInView = false;
  for (int f = 0; f < 20 * 60; ++f) {
    RunFrames(1);
    const std::string line = Shown();
    if (line.empty()) continue;
    seen.insert(line);
    if (line == lines.at("answerRow"))
      rowTaughtWhileInView =
          rowTaughtWhileInView || !ScreenView::Read(*SceneManager::GetActiveScene()).banners.empty();
  }
  EXPECT_EQ(seen, (std::set<std::string>{lines.at("touch"), lines.at("answerRow"), lines.at("Shield")}));
  EXPECT_TRUE(rowTaughtWhileInView);
  for (Kind k : {Kind::Touch, Kind::AnswerRow, Kind::PowerUp})
    EXPECT_EQ(PlayerPrefs::GetInt(FirstHints::KeyOf(k)), 1);
}

// A whole seeded run of a new player, at both window sizes: while a hint shows, it is clear of every
// banner, of the ship and of the HUD's top band; and the run goes exactly as it goes with every hint
// already read, since the hints hold nothing up.
struct Window {
  int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

class HintsInALongRun : public FirstHintsTest, public ::testing::WithParamInterface<Window> {
 protected:
  struct Outcome {
    int gates = 0, score = 0, frames = 0;
    std::set<std::string> lines;
  };
  Outcome Play(bool hintsRead) {
    // Each run as the first of a fresh launch, with the same seed.
    GameTest::TearDown();
    GameTest::SetUp();
    Random::InitState(11);
    Screen::SetSize(GetParam().width, GetParam().height);
    if (hintsRead) {
      for (Kind k : kAllKinds) MarkRead({k});
    }
    OpenGame();
    RunFrames(1);
    Manager& m = manager();
    m.purcentageToSpawnLuckyBlock = 30;  // letter grids early
    Autoplayer bot;
    bot.SetRetrying(false);
    const float unit = static_cast<float>(GetParam().height) / 1920;  // pixels per interface unit
    const float shipRoom = 0.45f * static_cast<float>(GetParam().height) / 10;
    Outcome out;
    for (; out.frames < 60 * 240 && !m.isLost; ++out.frames) {
      const ScreenView view = ScreenView::Read(*SceneManager::GetActiveScene());
      bot.Play(view, Screen::width(), Screen::height());
      RunFrames(1);
      const ScreenView after = ScreenView::Read(*SceneManager::GetActiveScene());
      for (const ScreenView::Text& t : after.labels) {
        if (t.path.find("/FirstHints/") == std::string::npos) continue;
        out.lines.insert(t.text);
        SCOPED_TRACE(t.text + " at frame " + std::to_string(out.frames));
        EXPECT_GE(t.rect.y, 320 * unit) << "in the HUD's top band";
        for (const ScreenView::Gate& banner : after.banners)
          EXPECT_FALSE(Overlap(t.rect, banner.rect)) << "over the question " << banner.text;
        if (after.ship) {
          const Rect ship{after.ship->x - shipRoom, after.ship->y - shipRoom, 2 * shipRoom, 2 * shipRoom};
          EXPECT_FALSE(Overlap(t.rect, ship)) << "over the ship";
        }
      }
      if (HasFailure()) break;
    }
    out.gates = m.equationSolved;
    out.score = m.score;
    return out;
  }
};

TEST_P(HintsInALongRun, StayClearOfTheQuestionAndTheShipAndCostTheRunNothing) {
  const Outcome fresh = Play(false);
  ASSERT_FALSE(HasFailure());
  const auto lines = ListedHints();
  for (const char* name : {"touch", "answerRow", "letterGrid", "volley", "boss"})
    EXPECT_TRUE(fresh.lines.count(lines.at(name))) << name << " never shown";
  EXPECT_GE(fresh.gates, 10) << "the run met the first boss";

  const Outcome read = Play(true);
  EXPECT_TRUE(read.lines.empty());
  EXPECT_EQ(fresh.gates, read.gates);
  EXPECT_EQ(fresh.score, read.score);
  EXPECT_EQ(fresh.frames, read.frames);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintsInALongRun, ::testing::Values(Window{1080, 1920}, Window{540, 960}),
                         [](const auto& p) { return std::to_string(p.param.width); });

}  // namespace
