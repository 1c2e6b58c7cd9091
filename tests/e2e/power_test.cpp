// Power-ups and bosses, drawn in a real window: each boss attacking, the ship in its Shield, Magnet
// and SlowMow with their bars, a Boost, and the Eye's marks on an answer row. Each moment is set up
// with --stage; the report says where things are, the screenshot must show them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "harness.h"

namespace {

using e2e::Game;
using e2e::Image;
using e2e::Pixel;

constexpr int kWidth = 540, kHeight = 960;

// A report line of the world: `boss NAME X Y W H HEALTH`, `obstacle KIND X Y W H`,
// `box N X Y W H R G B A`, `ship - X Y ...`, or `bar TAG FILL X Y W H` (its fill in `value`).
struct Thing {
  std::string kind, label;
  float x = 0, y = 0, w = 0, h = 0;
  float value = 0;
  float r = 0, g = 0, b = 0;
};

struct Moment {
  Image shot;
  std::vector<Thing> things;

  std::vector<Thing> All(const std::string& kind) const {
    std::vector<Thing> out;
    std::copy_if(things.begin(), things.end(), std::back_inserter(out),
                 [&](const Thing& t) { return t.kind == kind; });
    return out;
  }
  std::optional<Thing> One(const std::string& kind, const std::string& label) const {
    for (const Thing& t : things) {
      if (t.kind == kind && t.label == label) return t;
    }
    return std::nullopt;
  }
};

std::vector<Thing> ReadWorld(const std::filesystem::path& report) {
  std::vector<Thing> out;
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Thing t;
    fields >> t.kind >> t.label;
    if (t.kind == "bar") {
      fields >> t.value >> t.x >> t.y >> t.w >> t.h;
    } else if (t.kind == "boss") {
      fields >> t.x >> t.y >> t.w >> t.h >> t.value;
    } else if (t.kind == "obstacle" || t.kind == "box" || t.kind == "ship") {
      fields >> t.x >> t.y >> t.w >> t.h >> t.r >> t.g >> t.b;
      if (t.kind == "obstacle") fields.clear();  // no colour on its line
    } else {
      continue;
    }
    if (fields) out.push_back(t);
  }
  return out;
}

Moment Play(const std::string& stage, int frames) {
  const auto dir = e2e::TempDir("power-" + stage + "-" + std::to_string(frames));
  Game game({"--window", "540x960", "--seed", "4", "--stage", stage, "--frames", std::to_string(frames),
             "--screenshot", (dir / "shot.png").string(), "--report", (dir / "report.txt").string(),
             "--data-dir", (dir / "data").string()},
            {"SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(game.Wait(60), 0);
  auto shot = Image::Load(dir / "shot.png");
  if (!shot) throw std::runtime_error("no screenshot of " + stage);
  shot->SavePNG(e2e::TempDir("power-shots") / (stage + ".png"));
  return {*shot, ReadWorld(dir / "report.txt")};
}

// The share of a rectangle's pixels (clipped to the window) of a kind of colour.
float Share(const Image& shot, float x0, float y0, float w, float h, const std::function<bool(Pixel)>& kind) {
  int hits = 0, all = 0;
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kHeight, static_cast<int>(y0 + h)); ++y) {
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(kWidth, static_cast<int>(x0 + w)); ++x) {
      ++all;
      hits += kind(shot.At(x, y));
    }
  }
  return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0;
}

float Share(const Image& shot, const Thing& t, const std::function<bool(Pixel)>& kind) {
  return Share(shot, t.x, t.y, t.w, t.h, kind);
}

bool Teal(Pixel p) { return p.g > 0.45f && p.b > 0.45f && p.r < 0.4f; }
bool Purple(Pixel p) { return p.b > 0.6f && p.r > 0.35f && p.g < 0.45f; }
bool Fiery(Pixel p) { return p.r > 0.8f && p.g > 0.25f && p.g < 0.8f && p.b < 0.4f; }
bool Glaring(Pixel p) { return p.r > 0.85f && p.g > 0.55f && p.b > 0.55f; }
bool Green(Pixel p) { return p.g > 0.55f && p.r < 0.3f && p.b < 0.3f; }
bool Red(Pixel p) { return p.r > 0.55f && p.g < 0.25f && p.b < 0.25f; }

class PowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  }
};

TEST_F(PowerTest, EachBossIsDrawnAttackingWhereTheReportPutsItAndItsAttack) {
  // The first boss with its beam: a teal hull, and a glaring column down from its muzzle.
  const Moment beam = Play("boss1", 20);
  const std::optional<Thing> first = beam.One("boss", "Boss1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, 100) << "its health, before any bullet reaches it";
  EXPECT_GT(Share(beam.shot, *first, Teal), 0.15f);
  const std::optional<Thing> lazer = beam.One("obstacle", "Lazer");
  ASSERT_TRUE(lazer) << "the beam is deadly";
  EXPECT_GT(lazer->h, kHeight / 2.0f) << "down to the bottom of the view";
  EXPECT_GT(Share(beam.shot, lazer->x, first->y + first->h, lazer->w, kHeight, Glaring), 0.5f);

  // The second, angry: a purple hull in its aura, and fire stones where the report has them.
  const Moment angry = Play("boss2angry", 100);
  const std::optional<Thing> second = angry.One("boss", "Boss2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->value, 50) << "angry at half its health";
  EXPECT_GT(Share(angry.shot, *second, Purple), 0.2f);
  const std::vector<Thing> stones = angry.All("obstacle");
  ASSERT_FALSE(stones.empty());
  for (const Thing& stone : stones) {
    EXPECT_EQ(stone.label, "Fire_Stone_Logic");
    EXPECT_GT(Share(angry.shot, stone, Fiery), 0.3f) << "a stone at " << stone.x << "," << stone.y;
  }
}

TEST_F(PowerTest, PowerUpsShowOnTheShipAndDrainInTheirBars) {
  const Moment wearing = Play("wearing", 100);
  for (const char* tag : {"Shield", "Magnet", "SlowMow"}) {
    const std::optional<Thing> bar = wearing.One("bar", tag);
    ASSERT_TRUE(bar) << tag;
    EXPECT_GT(bar->value, 0.05f) << tag;
    EXPECT_LT(bar->value, 0.95f) << tag << " drains";
  }
  // The bars run in the band under the score, their fills mint while more than half remains.
  int mint = 0;
  for (const Thing& bar : wearing.All("bar")) {
    EXPECT_LE(bar.y + bar.h, 145) << bar.label << " inside the band";
    mint += wearing.shot.CountNear(static_cast<int>(bar.x), static_cast<int>(bar.y), static_cast<int>(bar.w),
                                   static_cast<int>(bar.h), {0.18f, 0.9f, 0.65f}, 0.15f);
  }
  EXPECT_GT(mint, 600) << "the fills";
  const std::vector<Thing> ships = wearing.All("ship");
  ASSERT_EQ(ships.size(), 1u);
  const Thing& ship = ships.front();
  // The shield's teal bubble round the ship, the magnet's field and the slow-motion aura further out:
  // teal that a ship on its own does not have (the boosted one below, at the same place).
  const float shielded = Share(wearing.shot, ship.x - 90, ship.y - 90, 180, 180, Teal);

  const Moment boost = Play("boost", 100);
  const std::optional<Thing> boosting = boost.One("bar", "Boost");
  ASSERT_TRUE(boosting) << "its bar starts after the second's crawl";
  const std::vector<Thing> boosted = boost.All("ship");
  ASSERT_EQ(boosted.size(), 1u);
  const Thing& plain = boosted.front();
  EXPECT_GT(Share(boost.shot, plain.x - 20, plain.y + 40, 40, 100, Fiery), 0.3f)
      << "flames stream below the ship";
  ASSERT_EQ(plain.x, ship.x);
  EXPECT_GT(shielded, 0.03f);
  EXPECT_GT(shielded, 5 * Share(boost.shot, plain.x - 90, plain.y - 90, 180, 180, Teal));
}

TEST_F(PowerTest, TheEyeTintsTheRightBoxGreenMarksItAndTheOthersRed) {
  const Moment eye = Play("eye", 40);
  const std::vector<Thing> boxes = eye.All("box");
  ASSERT_EQ(boxes.size(), 4u);
  int right = 0;
  for (const Thing& box : boxes) {
    SCOPED_TRACE(box.label);
    const bool green = box.g == 1 && box.r == 0;
    right += green;
    EXPECT_GT(Share(eye.shot, box, green ? Green : Red), 0.5f);
    // The right box's eye marker sits in its top right corner, in colours of its own.
    if (green) {
      EXPECT_LT(Share(eye.shot, box.x + box.w * 0.6f, box.y, box.w * 0.4f, box.h * 0.4f, Green), 0.75f)
          << "the marker covers part of the corner";
    }
  }
  EXPECT_EQ(right, 1);
  ASSERT_TRUE(eye.One("bar", "Eye"));
}

}  // namespace
