#include "setup/NewBestHud.h"

#include "platform/core/scene.h"
#include "run/Manager.h"
#include "run/NewBestMoment.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

void BuildNewBestMoment(Scene& scene, Transform& hud, Manager& manager) {
  // On the line of "best in", which has faded out by then, clear of the multiplier at its start.
  GameObject& holder = MakeRect(scene, "NewBestMoment", hud, {0, 1}, {330, -206}, {300, 56});
  Label& words =
      MakeLabel(scene, "Words", holder.transform(), {0.5f, 0.5f}, {0, 0}, {300, 56}, 50, look::kCoinGold);
  words.text = "New best!";
  words.gameObject().SetActive(false);
  NewBestMoment& moment = holder.AddComponent<NewBestMoment>();
  moment.manager = manager;
  moment.label = words;
}
