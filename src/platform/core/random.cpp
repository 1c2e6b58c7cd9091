/*
 * Draws every number from one shared Mersenne Twister with a fixed starting seed, so the same seed
 * and order of calls repeat the same sequence.
 */
#include "platform/core/random.h"

#include <random>

namespace {

struct Source {
  uint32_t seed = 5489u;
  std::mt19937 engine{5489u};
};

Source& Rng() {
  static Source source;
  return source;
}

}  // namespace

void Random::InitState(uint32_t seed) {
  Rng().seed = seed;
  Rng().engine.seed(seed);
}

uint32_t Random::seed() { return Rng().seed; }

int Random::Range(int a, int b) {
  // Returns before touching the engine, so an empty range uses up no draw.
  if (b <= a) return a;
  std::uniform_int_distribution<int> dist(a, b - 1);
  return dist(Rng().engine);
}

float Random::value() {
  // 24 bits map exactly onto floats; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  constexpr uint32_t kTop = (1u << 24) - 1;
  return static_cast<float>(Rng().engine() >> 8) / static_cast<float>(kTop);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }
