#pragma once

#include <string_view>
#include <vector>

class Scene;

// Moments of play set up on demand, for screenshots and benchmarks: the ship placed low in the
// middle, the conductor's own generation held, and the named thing falling into view.
const std::vector<std::string_view>& StageNames();
// Whether the stage could be set up: the game scene is there and the name is known.
bool SetUpStage(Scene& scene, std::string_view name);
