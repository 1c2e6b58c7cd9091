#pragma once

#include "platform/core/color.h"

// The colours of the interface, shared by both scenes.
namespace look {
inline constexpr Color kNight{0.043f, 0.063f, 0.188f, 1};  // #0b1030
inline constexpr Color kText = Color::White();
inline constexpr Color kSecondaryText{0.561f, 0.639f, 0.851f, 1};  // #8fa3d9
inline constexpr Color kShipPrimary{0.992f, 0.051f, 0.306f, 1};    // FD0D4EFF, the default primary colour
inline constexpr Color kShipSecondary{0.925f, 0.925f, 0.925f, 1};  // ECECECFF
inline constexpr Color kCoinGold{1.0f, 0.82f, 0.3f, 1};
inline constexpr Color kWarningText{1.0f, 0.66f, 0.36f, 1};     // #ffa85c, what the player should know
inline constexpr Color kLetterLine{0.18f, 0.9f, 0.65f, 0.95f};  // the mint of a right answer
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
inline constexpr float kCameraHalfHeight = 5;  // world units
}  // namespace look
