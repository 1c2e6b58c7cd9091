#include "platform/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/paths.h"

namespace {

// The music is decoded as it plays, on the mixer's one stream; short loops and a second long one
// still play from memory on channels of their own.
TEST(SdlAudioDeviceTest, TheMusicStreamsAndOtherLoopsTakeChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Paths::SetAssetsDir(SUMFALL_BUILT_ASSETS_DIR);
  const auto device = SdlAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  const int music = 0, laser = 0, again = 0;
  device->StartLoop(&music, {"music"}, 0.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0) << "not also on a channel";
  device->StartLoop(&laser, {"laser"}, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 1);
  device->StartLoop(&again, {"music"}, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2) << "the stream is taken: the second copy plays from memory";
  device->StopLoop(&music);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  device->StopLoop(&laser);
  device->StopLoop(&again);
  EXPECT_EQ(Mix_Playing(-1), 0);
  device->StartLoop(&music, {"music"}, 0.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "and plays again after a stop";
}

// The browser build's music is Ogg Vorbis, a tenth of its WAV's size on disk: it streams all the same
// (decoding all of it at once would stall a frame), and a short clip still plays from memory.
TEST(SdlAudioDeviceTest, OggMusicStreamsAsItsWavDoes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto tree = std::filesystem::path(testing::TempDir()) / "ogg-sounds";
  std::filesystem::remove_all(tree);
  std::filesystem::create_directories(tree);
  std::filesystem::create_directory_symlink(SUMFALL_WEB_SOUNDS_DIR, tree / "sounds");
  Paths::SetAssetsDir(tree);
  const auto device = SdlAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  const int music = 0, laser = 0;
  device->StartLoop(&music, {"music"}, 0.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0) << "not on a channel";
  device->StartLoop(&laser, {"laser"}, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 1) << "a short loop plays from memory";
  device->StopLoop(&laser);
  device->StopLoop(&music);
  Paths::SetAssetsDir(SUMFALL_BUILT_ASSETS_DIR);
}

}  // namespace
