#pragma once

#include <vector>

#include "dsp.h"

namespace soundgen {

struct Clip {
  const char* name;  // file name without .wav; the game asks for sounds by this name
  Buffer (*make)();
  float peak;  // loudest sample after normalising, so clips sit together in a mix
  // For a clip the game loops: the music played that many times over without a break. One pass of
  // `make` must sound exactly like any pass of this, or the loop point is heard.
  Buffer (*played)(int passes);
};

// Every clip the game ships, in no particular order.
const std::vector<Clip>& AllClips();

// The background loop, in music.cpp.
Buffer Music();
Buffer MusicPlayed(int passes);
int MusicLoopLength();

}  // namespace soundgen
