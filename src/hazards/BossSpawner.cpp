/*
 * Creates a boss as a child of the spawner, puts its script to sleep and glides it to the
 * destination, frame by frame, in a routine. The script, its health bar and its collider are
 * switched together, so the boss neither acts nor takes hits on the way in.
 */
#include "hazards/BossSpawner.h"

#include "hazards/Boss1.h"
#include "hazards/Boss2.h"
#include "hazards/BossProgressBar.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "run/Manager.h"

namespace {

// Hidden, harmless and out of reach of bullets, or the other way round.
void SetAwake(Boss& boss, bool awake) {
  boss.SetEnabled(awake);
  if (boss.myProgressBar) boss.myProgressBar->gameObject().SetActive(awake);
  if (auto* trigger = boss.GetComponent<Collider2D>()) trigger->SetEnabled(awake);
}

}  // namespace

void BossSpawner::SpawnBoss(int16_t index, Manager& man) {
  GameObject& boss =
      Instantiate(bosses.at(static_cast<size_t>(index)), transform().position(), 0, &transform());
  Boss* script = nullptr;
  if (index == 0) {
    boss1Script = boss.GetComponent<Boss1>();
    script = boss1Script.get();
  } else if (index == 1) {
    boss2Script = boss.GetComponent<Boss2>();
    script = boss2Script.get();
  }
  // An index without a script here still glides in; one past the end of the list throws at the
  // lookup above.
  if (script) {
    // Asleep before its first frame: Boss::Start takes the height it finds as the middle of the
    // wander, so it has to run at the destination.
    SetAwake(*script, false);
    script->man = man;
  }
  StartRoutine(Enter(boss, script));
}

Routine BossSpawner::Enter(Ref<GameObject> boss, Ref<Boss> script) {
  while (boss && bossFirstDestination) {
    const Vector2 destination = bossFirstDestination->transform().position();
    Transform& at = boss->transform();
    if (Distance(destination, at.position()) <= kArrivedWithin) break;
    at.SetPosition(MoveTowards(at.position(), destination, kEntrySpeed * Time::deltaTime()));
    co_await EndOfFrame();
  }
  // Reached at once when there is no destination, which wakes the boss where it was made.
  if (script) SetAwake(*script, true);
}
