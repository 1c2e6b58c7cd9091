#pragma once

#include <filesystem>

class Scene;

// Writes what is on screen, for tests, benchmarks and bots to look there, one item a line, fields
// separated by single spaces, texts last with their line breaks written as \n, positions in window
// pixels from the top left:
//   scene NAME
//   state score P gates G lost 0|1 paused 0|1 timescale T speed V
//   box|banner|ship LABEL X Y W H R G B A   the gates and the ship, colours from 0 to 1
//   letter L X Y W H                        a letter block still in play
//   obstacle KIND X Y W H                   each deadly part, KIND the obstacle's moving component
//   shock X Y W H                           a volley's warning sign, each shock from marker to strike
//   pickup TAG X Y W H                      a power-up pickup, TAG its power-up
//   coin X Y W H
//   boss NAME X Y W H HEALTH                a boss and what its health bar shows, 0 to 100
//   bar TAG FILL                            a running power-up bar, FILL from 1 (full) to 0
//   label PATH X Y W H TEXT                 every visible text (as drawn, when a window drew it)
//   button PATH X Y W H on|off              every shown button; on when a tap on it would press it
bool WriteSceneReport(Scene& scene, const std::filesystem::path& file);
