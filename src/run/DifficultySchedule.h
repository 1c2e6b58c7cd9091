#pragma once

#include <array>
#include <cstdint>
#include <span>

// What solving a number of gates changes. Effects of one row apply in their listed order.
enum class ScheduleEffect : uint8_t {
  Level,           // equation form
  BlocksLength,    // boxes per answer row
  LetterGrid,      // side of the letter grid
  ObstacleParts,   // parts handed to the obstacle spawner
  ResetOperands,   // operands back to 4..7
  ElectricShocks,  // a volley of this many shocks, 2 s apart
  Boss,            // a boss phase with this boss index
};

struct ScheduleStep {
  ScheduleEffect effect;
  int16_t value;
};

struct ScheduleRow {
  int equationSolved;
  std::array<ScheduleStep, 3> steps;
  int stepCount;

  constexpr std::span<const ScheduleStep> effects() const {
    return {steps.data(), static_cast<size_t>(stepCount)};
  }
};

namespace schedule {

using E = ScheduleEffect;
inline constexpr float kShockInterval = 2.0f;

inline constexpr std::array<ScheduleRow, 19> kRows{{
    {0, {{{E::Level, 0}, {E::BlocksLength, 2}, {E::LetterGrid, 3}}}, 3},
    {3, {{{E::BlocksLength, 3}}}, 1},
    {5, {{{E::ElectricShocks, 2}, {E::Level, 1}}}, 2},
    {10, {{{E::ObstacleParts, 2}, {E::Boss, 0}}}, 2},
    {14, {{{E::ResetOperands, 0}, {E::ElectricShocks, 3}}}, 2},
    {15, {{{E::Level, 2}, {E::LetterGrid, 4}}}, 2},
    {20, {{{E::ObstacleParts, 3}, {E::Boss, 1}, {E::Level, 3}}}, 3},
    {25, {{{E::ElectricShocks, 4}}}, 1},
    {27, {{{E::Level, 4}}}, 1},
    {29, {{{E::BlocksLength, 4}}}, 1},
    {30, {{{E::ObstacleParts, 4}}}, 1},
    {36, {{{E::Level, 5}, {E::ResetOperands, 0}, {E::ElectricShocks, 5}}}, 3},
    {40, {{{E::LetterGrid, 5}}}, 1},
    {46, {{{E::ResetOperands, 0}, {E::ElectricShocks, 6}}}, 2},
    {56, {{{E::Level, 6}, {E::ResetOperands, 0}}}, 2},
    {61, {{{E::BlocksLength, 5}}}, 1},
    {66, {{{E::Level, 7}, {E::ResetOperands, 0}}}, 2},
    {125, {{{E::BlocksLength, 6}}}, 1},
    {140, {{{E::BlocksLength, 7}}}, 1},
}};

constexpr const ScheduleRow* RowFor(int equationSolved) {
  for (const auto& row : kRows) {
    if (row.equationSolved == equationSolved) return &row;
  }
  return nullptr;
}

}  // namespace schedule
