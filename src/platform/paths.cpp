#include "platform/paths.h"

#include <cstdlib>
#include <optional>

namespace {

struct State {
  std::optional<std::filesystem::path> data, cache, assets;
};

State& S() {
  static State s;
  return s;
}

std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome) {
  // The XDG rules ignore a relative folder: it would move with the working directory.
  if (const char* v = std::getenv(variable); v && *v && std::filesystem::path(v).is_absolute())
    return std::filesystem::path(v) / "sumfall";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "sumfall";
}

}  // namespace

std::filesystem::path Paths::DataDir() {
  return S().data ? *S().data : XdgDir("XDG_DATA_HOME", ".local/share");
}

void Paths::SetDataDir(const std::filesystem::path& dir) { S().data = dir; }

// A data folder given on the command line holds everything, so that a test or a second profile
// never touches the player's own files.
std::filesystem::path Paths::CacheDir() {
  if (S().cache) return *S().cache;
  if (S().data) return *S().data / "cache";
  return XdgDir("XDG_CACHE_HOME", ".cache");
}

void Paths::SetCacheDir(const std::filesystem::path& dir) { S().cache = dir; }

// Beside the installed program (PREFIX/bin/../share/sumfall) once installed, even on the machine
// that built it; the build tree's copy while developing.
std::filesystem::path Paths::AssetsDir() {
  if (S().assets) return *S().assets;
  std::error_code ec;
  const std::filesystem::path built(SUMFALL_ASSETS_DIR);
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return built;
  const auto installed = exe.parent_path().parent_path() / SUMFALL_INSTALLED_ASSETS_DIR;
  if (std::filesystem::is_directory(installed, ec) || !std::filesystem::is_directory(built, ec))
    return installed;
  return built;
}

void Paths::SetAssetsDir(const std::filesystem::path& dir) { S().assets = dir; }
