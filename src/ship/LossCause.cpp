#include "ship/LossCause.h"

#include <string_view>

#include "hazards/BlackHoleObstacle.h"
#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "hazards/CircleObstacle.h"
#include "hazards/ElectricChocObstacle.h"
#include "hazards/Fire_Stone_Logic.h"
#include "hazards/FollowThePlayer.h"
#include "hazards/GeneralObstacleMovment.h"
#include "hazards/SquareObstacle.h"
#include "hazards/planetObstacle.h"
#include "platform/core/game_object.h"

namespace {

template <class T>
bool Under(const GameObject& part) {
  return part.GetComponentInParent<T>() != nullptr;
}

bool IsBeam(const GameObject& part) { return part.name == "Lazer"; }

struct Killer {
  std::string_view component;
  std::string_view words;
  bool (*is)(const GameObject&);
};

// The most particular first: a homing mine flies inside a ring of the circle obstacle, and a part
// of an obstacle is told by what it belongs to only when it is nothing of its own.
constexpr Killer kKillers[] = {
    {"FollowThePlayer", "A homing mine", Under<FollowThePlayer>},
    {"Fire_Stone_Logic", "A fire stone", Under<Fire_Stone_Logic>},
    {"ElectricChocObstacle", "A shock", Under<ElectricChocObstacle>},
    {"Lazer", "The laser", IsBeam},
    {"SquareObstacle", "A sliding block", Under<SquareObstacle>},
    {"CircleObstacle", "A ring of mines", Under<CircleObstacle>},
    {"BlackHoleObstacle", "A black hole", Under<BlackHoleObstacle>},
    {"GeneralObstacleMovment", "An asteroid", Under<GeneralObstacleMovment>},
    {"planetObstacle", "A planet", Under<planetObstacle>},
    {"Boss1", "The first boss", Under<Boss1>},
    {"Boss2", "The second boss", Under<Boss2>},
};

}  // namespace

LossCause CauseOfLoss(const GameObject& killer) {
  for (const Killer& k : kKillers) {
    if (k.is(killer)) return {std::string(k.component), std::string(k.words)};
  }
  return {killer.tag, "An obstacle"};
}

LossCause WrongBoxLoss(int taken, int answer) {
  return {"Box",
          "Wrong box: you took " + std::to_string(taken) + ", the answer was " + std::to_string(answer)};
}
