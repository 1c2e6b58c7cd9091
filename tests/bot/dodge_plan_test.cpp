#include <gtest/gtest.h>

#include <cmath>

#include "bot/DodgePlan.h"

namespace {

constexpr float kShip = 27;  // the ship's own radius, pixels

DodgePlan Plan() {
  DodgePlan plan;
  plan.shipRadius = kShip + 12;
  plan.fingerPerFrame = 22;
  plan.fallPerFrame = 4.5f;
  plan.slidePerFrame = 5;
  plan.shakeReach = 24;
  plan.left = 30;
  plan.right = 510;
  return plan;
}

ScreenView::Hazard Rock(float x, float y, float r) {
  return {"GeneralObstacleMovment", {x - r, y - r, 2 * r, 2 * r}, true};
}

// Plays the plan against hazards that fall as foreseen (shocks stay), the finger sliding as far
// as it may a frame; returns the nearest the ship came to touching anything deadly, in pixels.
float Nearest(std::vector<ScreenView::Hazard> hazards, float wanted, int frames = 200) {
  const DodgePlan plan = Plan();
  Vector2 ship{270, 750};
  float nearest = 1e9f;
  for (int frame = 0; frame < frames; ++frame) {
    const float target = plan.Next(hazards, ship, wanted);
    ship.x += std::clamp(target - ship.x, -plan.fingerPerFrame, plan.fingerPerFrame);
    for (auto& h : hazards) {
      if (h.kind != "shock") h.rect.y += plan.fallPerFrame;
      h.harmlessFor = std::max(0, h.harmlessFor - 1);
    }
    for (const auto& h : hazards) {
      if (h.harmlessFor > 0) continue;
      const float r = h.rect.width / 2, dx = ship.x - (h.rect.x + r), dy = ship.y - (h.rect.y + r);
      nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy) - r - kShip);
    }
  }
  return nearest;
}

TEST(DodgePlanTest, ItKeepsTheShipWhereTheGateWantsItWhileNothingComes) {
  const DodgePlan plan = Plan();
  EXPECT_EQ(plan.Next({}, {270, 750}, 123), 123);
  EXPECT_EQ(plan.Next({Rock(100, 500, 30)}, {270, 750}, 270), 270) << "a rock well to the side";
  EXPECT_EQ(plan.Next({Rock(270, 900, 30)}, {270, 750}, 270), 270) << "a rock gone by";
}

TEST(DodgePlanTest, ItGetsOutOfTheWay) {
  struct Case {
    const char* what;
    std::vector<ScreenView::Hazard> hazards;
  };
  ScreenView::Hazard shock{"shock", {270 - 58, 750 - 58, 116, 116}, true, 60};
  const Case cases[] = {
      {"a rock straight above", {Rock(270, 500, 30)}},
      {"a wall of rocks with one gap, to the left",
       {Rock(330, 450, 30), Rock(400, 450, 30), Rock(470, 450, 30), Rock(260, 450, 30), Rock(40, 450, 30)}},
      // A pocket open at the bottom with its lid coming down: out before its walls pass.
      {"a pocket",
       {Rock(184, 400, 29), Rock(356, 400, 29), Rock(270, 304, 31), Rock(25, 477, 26), Rock(515, 477, 26)}},
      {"a shock where the ship is", {shock}},
  };
  for (const Case& c : cases) EXPECT_GT(Nearest(c.hazards, 270), 0) << c.what;
}

}  // namespace
