#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

// A sound of the game, by name: assets/sounds/NAME.ogg (or .wav).
struct AudioClip {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

// Plays clips. A looping source with playOnAwake plays while it is enabled (the music).
class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

  void OnEnable() override;
  void OnDisable() override;
  ~AudioSource() override;

 private:
  bool playing_ = false;
};

// Where sound goes: the window's mixer, or nowhere. Without a device, plays are only counted.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void PlayOnce(const AudioClip& clip, float volume) = 0;
  virtual void StartLoop(const void* source, const AudioClip& clip, float volume) = 0;
  virtual void StopLoop(const void* source) = 0;
};

class Audio {
 public:
  static void SetDevice(AudioDevice* device);
  // What was asked to play, one-shots and loops, since the last call (for tests and bots).
  static std::vector<std::string> TakePlayed();
  static void PlayOnce(const AudioClip& clip, float volume);
  static void StartLoop(const void* source, const AudioClip& clip, float volume);
  static void StopLoop(const void* source);
};
