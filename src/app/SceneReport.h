#pragma once

#include <filesystem>

class Scene;

// Writes what is on screen, for the end-to-end tests to look there, one item a line, positions in
// pixels from the top left:
//   box|banner|ship LABEL X Y W H R G B A   the gates and the ship, colours from 0 to 1
//   label PATH X Y W H TEXT                 every visible text (as drawn, when it was drawn)
//   button PATH X Y W H on|off              every shown button, and whether it takes a tap
bool WriteSceneReport(Scene& scene, const std::filesystem::path& file);
