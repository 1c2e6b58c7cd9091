#pragma once

class Scene;

// Where a scene stands in a run, for what the platform does around it (a phone keeps its screen on
// and shows the game full screen only while a run plays).
enum class RunState {
  Away,     // no run: the menu
  Playing,  // a run on screen, not paused
  Paused,
  Crashed,  // the ship is gone and the run waits on its second chance
  Over,     // the summary
};

RunState RunStateOf(const Scene& scene);
const char* RunStateName(RunState state);
