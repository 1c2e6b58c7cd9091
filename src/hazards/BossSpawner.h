#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"

class Boss;
class Boss1;
class Boss2;
class Manager;

// Brings a boss in from above: it glides to its destination and only then wakes up.
class BossSpawner : public Component {
 public:
  static constexpr float kEntrySpeed = 1;  // world units per second
  static constexpr float kArrivedWithin = 0.05f;

  std::vector<Template> bosses;  // 0: the first boss, 1: the second
  Ref<GameObject> bossFirstDestination;
  Ref<Boss1> boss1Script;
  Ref<Boss2> boss2Script;

  // Returns at once; the entry is a routine of the spawner, out of the conductor's reach.
  void SpawnBoss(int16_t index, Manager& man);

 private:
  Routine Enter(Ref<GameObject> boss, Ref<Boss> script);
};
