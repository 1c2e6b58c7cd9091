// Writes every sound clip of the game as a WAV file, so no recorded audio lives in the repository.
//
//   soundgen OUT_DIR NAME...
//
// NAME lists the clips the build expects; a name the generator does not know, or a clip nobody
// asked for, fails the run, so the build's list and the generator cannot drift apart silently.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "clips.h"
#include "wav.h"

namespace {

using soundgen::Buffer;

double Rms(const Buffer& buf) {
  double sum = 0.0;
  for (float s : buf) sum += static_cast<double>(s) * s;
  return buf.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(buf.size()));
}

// The second of two back-to-back passes hears the first one's echoes, just as a loop's start hears its
// own end; if the loop differs from it anywhere, the seam is audible.
bool LoopsSeamlessly(const Buffer& loop, Buffer (*played)(int)) {
  const Buffer twice = played(2);
  if (twice.size() < 2 * loop.size()) return false;
  const float tolerance = 1e-4f * soundgen::Peak(loop);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    if (std::fabs(twice[loop.size() + i] - loop[i]) > tolerance) return false;
  }
  return true;
}

// Reasons a clip is unfit to ship, or nullptr.
const char* Fault(const Buffer& buf, const soundgen::Clip& clip) {
  for (float s : buf) {
    if (!std::isfinite(s)) return "not a number in the output";
  }
  const float peak = soundgen::Peak(buf);
  if (peak < 1e-3f) return "silent";
  if (Rms(buf) < 0.01 * peak) return "nothing but a spike";
  if (clip.played && !LoopsSeamlessly(buf, clip.played)) return "the loop point is audible";
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR NAME...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::set<std::string> wanted(argv + 2, argv + argc);
  // Everything is made and checked before anything is written, so a failed run leaves no
  // half-new set of files that a build could mistake for up to date.
  std::vector<std::pair<std::string, Buffer>> made;
  int failures = 0;
  for (const soundgen::Clip& clip : soundgen::AllClips()) {
    if (wanted.erase(clip.name) == 0) {
      std::fprintf(stderr, "soundgen: clip '%s' is not in the build's list\n", clip.name);
      ++failures;
      continue;
    }
    Buffer buf = clip.make();
    if (const char* fault = Fault(buf, clip)) {
      std::fprintf(stderr, "soundgen: %s: %s\n", clip.name, fault);
      ++failures;
      continue;
    }
    // A loop's ends already meet, and a fade there would be heard as a dip every pass.
    if (!clip.played) soundgen::Declick(buf);
    soundgen::Normalize(buf, clip.peak);
    made.emplace_back(clip.name, std::move(buf));
  }
  for (const std::string& name : wanted) {
    std::fprintf(stderr, "soundgen: no clip named '%s'\n", name.c_str());
    ++failures;
  }
  if (failures > 0) return 1;

  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  for (const auto& [name, buf] : made) {
    const std::filesystem::path path = dir / (name + ".wav");
    if (!soundgen::WriteWav(path, buf)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
