#pragma once

#include <cstdint>

// The one seedable random source of the game.
class Random {
 public:
  static void InitState(uint32_t seed);
  static uint32_t seed();

  // An integer from a to b - 1; b itself is never drawn. An empty range gives a.
  static int Range(int a, int b);
  // A real from a to b, both ends included.
  static float Range(float a, float b);
  // A real from 0 to 1, both ends included.
  static float value();
};
