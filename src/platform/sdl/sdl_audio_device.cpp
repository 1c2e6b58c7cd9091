#include "platform/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/os/log.h"
#include "platform/os/paths.h"

namespace {

constexpr int kChannels = 40;
constexpr int kLoopChannels = 8;  // the first channels; the rest play one-shots
constexpr int kOneShotGroup = 1;
// A loop this long as 16-bit sound (the music) is decoded as it plays rather than held in memory
// whole: decoding all of it at once would also stall the frame it starts in.
constexpr uintmax_t kStreamFromBytes = 512 * 1024;
// An Ogg Vorbis file holds about ten times its size in 16-bit sound.
constexpr uintmax_t kOggExpansion = 10;

#if !defined(__EMSCRIPTEN__)
// alsa-lib writes its own errors straight to stderr: about ten lines when there is no sound card,
// ahead of the one line in which we say so. They are kept quiet while SDL looks for a device. SDL
// loads the library at run time, so it is looked up here too rather than linked.
class QuietAlsa {
 public:
  QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
    if (library_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&Ignore);
  }
  ~QuietAlsa() {
    if (setHandler_) setHandler_(nullptr);  // alsa-lib's own handler again
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                           ...);
  using SetHandler = int (*)(Handler);
  static void Ignore(const char*, int, const char*, int, const char*, ...) {}

  void* library_;
  SetHandler setHandler_ = nullptr;
};
#endif

bool OpenMixer(const MixerLibrary& mix) {
#if !defined(__EMSCRIPTEN__)  // a browser has neither ALSA nor the run-time loading to look for it
  const QuietAlsa quiet;
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  std::string missing;
  const MixerLibrary* library = MixerLibrary::Get(missing);
  if (!library) {
    Debug::Log("No sound: " + missing);
    return nullptr;
  }
  const MixerLibrary& mix = *library;
  // Without a sound card SDL settles on ALSA and fails instead of trying the next driver.
  if (!OpenMixer(mix)) {
    const std::string reason = SDL_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenMixer(mix)) {
      Debug::Log("No sound: cannot open an audio device (" + reason + "; " + SDL_GetError() + ")");
      return nullptr;
    }
    Debug::Log("No audio device (" + reason + "): playing silent");
  }
  mix.AllocateChannels(kChannels);
  mix.ReserveChannels(kLoopChannels);
  mix.GroupChannels(kLoopChannels, kChannels - 1, kOneShotGroup);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mix));
}

SdlAudioDevice::~SdlAudioDevice() {
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  if (stream_.music) mix_.FreeMusic(stream_.music);
  for (auto& [name, chunk] : clips_) mix_.FreeChunk(chunk);
  mix_.CloseAudio();
  mix_.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> SdlAudioDevice::ClipFile(const std::string& name) {
  const auto folder = Paths::AssetsDir() / "sounds";
  auto path = folder / (name + ".wav");
  if (std::filesystem::exists(path)) return path;
  path = folder / (name + ".ogg");
  if (std::filesystem::exists(path)) {
    // The Ogg decoder is loaded only for a game that has Ogg sounds.
    if (!oggReady_) oggReady_ = (mix_.Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    return path;
  }
  return std::nullopt;
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  Mix_Chunk*& chunk = clips_[name];
  const auto path = ClipFile(name);
  if (!path) {
    Debug::Log("Missing sound " + name + ": neither " + name + ".wav nor " + name + ".ogg in " +
               (Paths::AssetsDir() / "sounds").string());
    return nullptr;
  }
  // Closed here rather than by the mixer, which forgets to when the file does not decode.
  SDL_RWops* file = SDL_RWFromFile(path->string().c_str(), "rb");
  chunk = file ? mix_.LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!chunk) Debug::Log("Unreadable sound " + name + " (" + path->string() + "): " + SDL_GetError());
  return chunk;
}

void SdlAudioDevice::PlayOnce(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Clip(clip.name);
  if (!chunk) return;
  // When every channel is busy the oldest sound gives way. The channel is chosen first so that
  // its volume is set before the sound starts.
  int channel = mix_.GroupAvailable(kOneShotGroup);
  if (channel < 0) channel = mix_.GroupOldest(kOneShotGroup);
  if (channel < 0) return;
  mix_.Volume(channel, MixVolume(volume));
  mix_.PlayChannelTimed(channel, chunk, 0, -1);
}

bool SdlAudioDevice::Stream(const void* source, const AudioClip& clip, float volume) {
  if (stream_.source && stream_.source != source) return false;  // the one stream is taken
  const auto path = ClipFile(clip.name);
  std::error_code ec;
  if (!path) return false;
  const uintmax_t expansion = path->extension() == ".ogg" ? kOggExpansion : 1;
  if (std::filesystem::file_size(*path, ec) * expansion < kStreamFromBytes || ec) return false;
  if (stream_.name != clip.name) {
    if (stream_.music) mix_.FreeMusic(stream_.music);
    stream_ = {};
    stream_.music = mix_.LoadMUS(path->string().c_str());
    if (!stream_.music) return false;  // played from memory instead
    stream_.name = clip.name;
  }
  stream_.source = source;
  mix_.VolumeMusic(MixVolume(volume));
  mix_.PlayMusic(stream_.music, -1);
  return true;
}

void SdlAudioDevice::StartLoop(const void* source, const AudioClip& clip, float volume) {
  if (Stream(source, clip, volume)) return;
  Mix_Chunk* chunk = Clip(clip.name);
  if (!chunk) return;
  auto it = loops_.find(source);
  int channel = it != loops_.end() ? it->second : -1;
  for (int c = 0; channel < 0 && c < kLoopChannels; ++c) {
    const bool taken =
        std::any_of(loops_.begin(), loops_.end(), [&](const auto& loop) { return loop.second == c; });
    if (!taken) channel = c;
  }
  if (channel < 0) {
    if (!reportedTooManyLoops_)
      Debug::Log("Too many looping sounds at once: " + clip.name + " and later ones stay silent");
    reportedTooManyLoops_ = true;
    return;
  }
  loops_[source] = channel;
  mix_.Volume(channel, MixVolume(volume));
  mix_.PlayChannelTimed(channel, chunk, -1, -1);
}

void SdlAudioDevice::StopLoop(const void* source) {
  if (stream_.source == source) {
    mix_.HaltMusic();
    stream_.source = nullptr;
    return;
  }
  const auto it = loops_.find(source);
  if (it == loops_.end()) return;
  mix_.HaltChannel(it->second);
  loops_.erase(it);
}
