/*
 * Opens SDL_mixer at run time and fills a table of function pointers, one for each name in
 * SUMFALL_MIXER_CALLS. Callers go through Get, which runs Load once and hands out the same table
 * afterwards.
 */
#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <optional>

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary> Load(std::string& error) {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = std::string("cannot load ") + kLibrary + (reason ? std::string(": ") + reason : std::string());
    return std::nullopt;
  }
  MixerLibrary m;
// The field's own type supplies the cast, so each pointer keeps its declared signature; the first
// name not found ends the load.
#define SUMFALL_MIXER_LOAD(name)                                            \
  m.name = reinterpret_cast<decltype(m.name)>(dlsym(handle, "Mix_" #name)); \
  if (!m.name) {                                                            \
    error = std::string(kLibrary) + " has no Mix_" #name;                   \
    return std::nullopt;                                                    \
  }
  SUMFALL_MIXER_CALLS(SUMFALL_MIXER_LOAD)
#undef SUMFALL_MIXER_LOAD
  return m;  // the library stays loaded for the life of the program, as a linked one would
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  // Load writes its reason here while library is being initialised, so this must come first. A
  // failure is kept as well: later calls repeat the reason without trying again.
  static std::string failure;
  static const std::optional<MixerLibrary> library = Load(failure);
  if (!library) error = failure;
  return library ? &*library : nullptr;
}
