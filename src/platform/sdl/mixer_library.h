#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

// The SDL_mixer calls the game makes.
#define SUMFALL_MIXER_CALLS(X)                                                                            \
  X(OpenAudio)                                                                                            \
  X(CloseAudio) X(Init) X(Quit) X(AllocateChannels) X(ReserveChannels) X(GroupChannels) X(GroupAvailable) \
      X(GroupOldest) X(Volume) X(PlayChannelTimed) X(HaltChannel) X(LoadWAV_RW) X(FreeChunk) X(LoadMUS)   \
          X(FreeMusic) X(PlayMusic) X(VolumeMusic) X(HaltMusic)

// SDL_mixer, loaded when sound is first wanted rather than with the program: it brings a score of
// decoder libraries whose loading and start-up would otherwise come before the first frame, and a
// game without a window never needs them.
struct MixerLibrary {
#define SUMFALL_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
  SUMFALL_MIXER_CALLS(SUMFALL_MIXER_POINTER)
#undef SUMFALL_MIXER_POINTER

  // The library, loaded on the first call and kept; null (with the reason in error) when it is not
  // installed or lacks a call.
  static const MixerLibrary* Get(std::string& error);
};
