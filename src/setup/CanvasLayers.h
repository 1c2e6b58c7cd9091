#pragma once

// The layers of the conductor's animator on the interface root. States that can run at the same
// time need layers of their own, or the later one cuts the earlier short and leaves it frozen.
namespace canvas_layer {
inline constexpr int kRemainingScore = 0;  // show and hide: one replaces the other
inline constexpr int kRunEndPanels = 1;    // second chance, its hiding and the summary
inline constexpr int kLevelUp = 2;
inline constexpr int kCoinCounts = 3;
inline constexpr int kPreview = 4;
inline constexpr int kAchievement = 5;
inline constexpr int kScorePopup = 6;
}  // namespace canvas_layer
