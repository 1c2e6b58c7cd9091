#pragma once

#include <filesystem>

namespace e2e {

// Where the window is pressed to hold the ship low, under the first gate (window pixels, 960 high).
inline constexpr int kPressY = 800;

struct FirstGate {
  int rightX = -1, wrongX = -1;  // window pixels at 540 wide
};

// The first gate of a seeded run (seed 11) does not depend on when the ship is placed: a short
// headless run of the same seed finds its boxes. Its files go into `dir`.
FirstGate ProbeFirstGate(const std::filesystem::path& dir);

}  // namespace e2e
