/*
 * Keeps one shared record of the sounds asked for and the loops now running, and passes requests
 * on to a device when one is set. A source checks that it may play, then calls the static
 * functions, which update the record before the device. The device is borrowed and must stay alive
 * while set.
 */
#include "platform/core/audio.h"

namespace {

struct Loop {
  const void* source;
  AudioClip clip;
  float volume;
};

struct State {
  AudioDevice* device = nullptr;
  std::vector<std::string> played;
  std::vector<Loop> loops;  // playing now, so that a device opened later picks them up
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Audio::SetDevice(AudioDevice* device) {
  S().device = device;
  if (!device) return;
  for (const Loop& loop : S().loops) device->StartLoop(loop.source, loop.clip, loop.volume);
}

std::vector<std::string> Audio::TakePlayed() {
  std::vector<std::string> out;
  out.swap(S().played);
  return out;
}

void Audio::PlayOnce(const AudioClip& clip, float volume) {
  if (!clip) return;
  S().played.push_back(clip.name);
  if (S().device) S().device->PlayOnce(clip, volume);
}

void Audio::StartLoop(const void* source, const AudioClip& clip, float volume) {
  if (!clip) return;
  S().played.push_back(clip.name);
  // The source's address is the key, so a restarted source replaces its entry and has at most one
  // loop.
  std::erase_if(S().loops, [&](const Loop& l) { return l.source == source; });
  S().loops.push_back({source, clip, volume});
  if (S().device) S().device->StartLoop(source, clip, volume);
}

void Audio::StopLoop(const void* source) {
  std::erase_if(S().loops, [&](const Loop& l) { return l.source == source; });
  if (S().device) S().device->StopLoop(source);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;  // a switched-off source is silent
  Audio::PlayOnce(oneShot, volume * volumeScale);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip) return;
  if (loop) {
    Audio::StartLoop(this, clip, volume);
  } else {
    Audio::PlayOnce(clip, volume);
  }
  // A one-shot leaves this false, so Stop does not cut it short.
  playing_ = loop;
}

void AudioSource::Stop() {
  if (playing_) Audio::StopLoop(this);
  playing_ = false;
}

void AudioSource::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource::~AudioSource() {
  // Without this, the next SetDevice would start a loop for a source that is gone.
  if (playing_) Audio::StopLoop(this);
}
