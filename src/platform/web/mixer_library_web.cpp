#include "platform/sdl/mixer_library.h"

// The browser build links SDL_mixer into the program: there is nothing to load.
const MixerLibrary* MixerLibrary::Get(std::string&) {
  static const MixerLibrary library = [] {
    MixerLibrary m;
#define SUMFALL_MIXER_LINK(name) m.name = &::Mix_##name;
    SUMFALL_MIXER_CALLS(SUMFALL_MIXER_LINK)
#undef SUMFALL_MIXER_LINK
    return m;
  }();
  return &library;
}
