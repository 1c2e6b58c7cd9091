#pragma once

#include <cstdint>

// A seed for a launch that was given none.
uint32_t FreshSeed();
