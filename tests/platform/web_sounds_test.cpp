// The browser build's Ogg Vorbis sounds against the WAV clips they are made from, both decoded by
// the mixer as the game loads them: the same length, no shift (an encoder's padding would put a gap
// before a short clip and into a looped one), and the same loudness from one 10 ms slice to the next
// (a click, a dropout or a level change shows there).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr size_t kSlice = kRate / 100;
constexpr double kHeardDb = -40;  // a slice louder than this (of full scale) is part of the sound

std::vector<float> Decode(const std::filesystem::path& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  if (!chunk) {
    ADD_FAILURE() << path << ": " << Mix_GetError();
    return {};
  }
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  std::vector<float> out(samples, samples + chunk->alen / sizeof(std::int16_t));
  for (float& s : out) s /= 32768.0f;
  Mix_FreeChunk(chunk);
  return out;
}

double SliceDb(const std::vector<float>& s, size_t from) {
  double sum = 0;
  for (size_t i = from; i < from + kSlice; ++i) sum += double{s[i]} * s[i];
  return 10 * std::log10(sum / kSlice + 1e-12);
}

// The shift of B against A, within a few milliseconds either way, at which the two agree best.
int BestShift(const std::vector<float>& a, const std::vector<float>& b) {
  constexpr int kMost = 1500;  // more than an MP3 encoder's padding
  int best = 0;
  double bestSum = -1e300;
  const auto n = static_cast<int>(std::min(a.size(), b.size()));
  for (int shift = -kMost; shift <= kMost; ++shift) {
    double sum = 0;
    for (int i = std::max(0, -shift); i < n && i + shift < n; ++i) sum += double{a[i]} * b[i + shift];
    if (sum > bestSum) bestSum = sum, best = shift;
  }
  return best;
}

class WebSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    // No changes allowed: the mixer converts every clip to 16-bit mono at the clips' own rate.
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(WebSoundsTest, EachClipKeepsItsLengthItsStartAndItsLoudness) {
  const std::filesystem::path wavs = std::filesystem::path(SUMFALL_BUILT_ASSETS_DIR) / "sounds";
  const std::filesystem::path oggs = SUMFALL_WEB_SOUNDS_DIR;
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(wavs)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++clips;
    const auto ogg = oggs / (name + ".ogg");
    ASSERT_TRUE(std::filesystem::exists(ogg)) << "no browser sound for " << entry.path();
    const auto want = Decode(entry.path());
    const auto got = Decode(ogg);
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(got.size(), want.size()) << "samples added or lost";
    EXPECT_EQ(BestShift(want, got), 0) << "the sound is shifted";
    int heard = 0;
    for (size_t at = 0; at + kSlice <= want.size(); at += kSlice) {
      const double wantDb = SliceDb(want, at), gotDb = SliceDb(got, at);
      if (wantDb > kHeardDb) {
        ++heard;
        EXPECT_NEAR(gotDb, wantDb, 3.0) << "the slice at " << at * 1000 / kRate << " ms";
      } else {
        EXPECT_LT(gotDb, kHeardDb + 6) << "a quiet slice at " << at * 1000 / kRate << " ms is heard";
      }
    }
    EXPECT_GT(heard, 0) << "a silent clip shows nothing";
  }
  EXPECT_GE(clips, 10);
}

}  // namespace
