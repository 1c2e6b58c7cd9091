/*
 * Derives the run's stage afresh from the scene's Manager on each call, keeping no state of its
 * own.
 */
#include "run/RunState.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "run/Manager.h"

RunState RunStateOf(const Scene& scene) {
  const Manager* m = scene.FindObjectOfType<Manager>();
  if (!m) return RunState::Away;
  // Tested before isLost, which stays true after the run ends and would report it as crashed.
  if (m->isRunOver) return RunState::Over;
  if (m->isLost) return RunState::Crashed;
  if (m->pausePanel && m->pausePanel->activeInHierarchy()) return RunState::Paused;
  return RunState::Playing;
}

const char* RunStateName(RunState state) {
  switch (state) {
    case RunState::Away:
      return "away";
    case RunState::Playing:
      return "playing";
    case RunState::Paused:
      return "paused";
    case RunState::Crashed:
      return "crashed";
    case RunState::Over:
      return "over";
  }
  return "away";
}
