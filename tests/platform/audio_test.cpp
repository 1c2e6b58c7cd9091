/*
 * Checks which calls an audio device receives from sources that were started before it was set,
 * and from a source that has been switched off.
 */
#include <gtest/gtest.h>

#include "platform/core/audio.h"
#include "platform/core/scene.h"
#include "support/game_fixture.h"

namespace {

// Keeps the calls in the order they come, by clip name; volumes and the source's identity are
// ignored.
class RecordingDevice : public AudioDevice {
 public:
  std::vector<std::string> log;
  void PlayOnce(const AudioClip& clip, float) override { log.push_back("once " + clip.name); }
  void StartLoop(const void*, const AudioClip& clip, float) override { log.push_back("loop " + clip.name); }
  void StopLoop(const void*) override { log.push_back("stop"); }
};

using AudioTest = EngineTest;

TEST_F(AudioTest, ADeviceOpenedLaterPicksUpTheMusicAlreadyPlaying) {
  Scene& scene = OpenScene();
  AudioSource& music = scene.CreateObject("Music").AddComponent<AudioSource>();
  music.clip = {"music"};
  music.loop = true;
  music.Play();
  AudioSource& quiet = scene.CreateObject("Quiet").AddComponent<AudioSource>();
  quiet.clip = {"hum"};
  quiet.loop = true;
  quiet.Play();
  // Started and stopped before there is a device, so it must not turn up in the log.
  quiet.Stop();

  RecordingDevice device;
  Audio::SetDevice(&device);
  EXPECT_EQ(device.log, (std::vector<std::string>{"loop music"}));
  music.SetEnabled(false);
  // Had this reached the device, the last entry would be "once coin" and not "stop".
  music.PlayOneShot({"coin"});
  EXPECT_EQ(device.log.back(), "stop") << "a switched-off source is silent";
  // The device is a local of this test, so it has to be taken out before it goes out of scope.
  Audio::SetDevice(nullptr);
}

}  // namespace
