#include "app/FreshSeed.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <random>

// Two games started in the same second must not play the same run, so the clock alone will not do.
uint32_t FreshSeed() {
  uint32_t entropy = 0;
  try {
    entropy = std::random_device()();
  } catch (const std::exception&) {
    // No entropy source: the clock and the process id still tell launches apart.
  }
  const auto nanoseconds = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count());
  std::seed_seq mixed{entropy, static_cast<uint32_t>(nanoseconds), static_cast<uint32_t>(nanoseconds >> 32),
                      static_cast<uint32_t>(getpid())};
  uint32_t seed = 0;
  mixed.generate(&seed, &seed + 1);
  return seed;
}
