#pragma once

#include <filesystem>

class Scene;

// Writes what is on screen, for tests, benchmarks and bots to look there, one item a line, fields
// separated by single spaces, texts last with their line breaks written as \n, positions in window
// pixels from the top left:
//   scene NAME
//   state score P gates G lost 0|1 paused 0|1 timescale T speed V
//   box|banner|ship LABEL X Y W H R G B A   the gates and the ship, colours from 0 to 1
//   label PATH X Y W H TEXT                 every visible text (as drawn, when a window drew it)
//   button PATH X Y W H on|off              every shown button; on when a tap on it would press it
bool WriteSceneReport(Scene& scene, const std::filesystem::path& file);
