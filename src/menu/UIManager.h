#pragma once

#include <cstdint>

#include "platform/geometry.h"

// The menu conductor. Its class-wide values outlive scene changes and are read by the run.
class UIManager {
 public:
  static inline bool isMusicOn = false;
  static inline bool isSfxOn = false;
  static inline Vector2 refScreenSize{0, 0};
  static inline int16_t reachedLevel = 1;
};
