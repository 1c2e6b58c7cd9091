#pragma once

#include <filesystem>

class Scene;

// Writes where the gates and the ship are on screen, for the end-to-end tests to look there.
// One line each: KIND LABEL X Y W H R G B A, in pixels from the top left and colours from 0 to 1.
bool WriteSceneReport(Scene& scene, const std::filesystem::path& file);
