#pragma once

#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/audio.h"
#include "platform/sdl/mixer_library.h"

// Sound through SDL_mixer: one-shots on free channels, each loop on a channel of its own.
class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the sound card, or SDL's silent dummy device when there is none; null (after one log
  // line) when even that fails, and the game plays silent.
  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void PlayOnce(const AudioClip& clip, float volume) override;
  void StartLoop(const void* source, const AudioClip& clip, float volume) override;
  void StopLoop(const void* source) override;

 private:
  explicit SdlAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
  // The clip's file, WAV or Ogg; none when there is neither.
  std::optional<std::filesystem::path> ClipFile(const std::string& name);
  // The clip's samples, loaded on first use; null (logged once per name) when it cannot be read.
  Mix_Chunk* Clip(const std::string& name);
  // Plays a long loop on the mixer's one music stream; false when it is not long or the stream is taken.
  bool Stream(const void* source, const AudioClip& clip, float volume);

  struct MusicStream {
    std::string name;
    Mix_Music* music = nullptr;
    const void* source = nullptr;  // who plays it now; none when halted
  };
  const MixerLibrary& mix_;
  MusicStream stream_;
  bool oggReady_ = false;
  std::unordered_map<std::string, Mix_Chunk*> clips_;
  std::unordered_map<const void*, int> loops_;  // source -> its channel
  bool reportedTooManyLoops_ = false;
};
