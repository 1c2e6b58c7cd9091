#include "platform/os/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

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
  const std::filesystem::path home = Paths::HomeDir();
  return home.empty() ? home : home / fallbackUnderHome / "sumfall";
}

}  // namespace

// The reentrant lookup: the saves open on a thread of their own while the window comes up.
std::filesystem::path Paths::HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
    buffer.resize(buffer.size() * 2);
  if (error != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}

std::filesystem::path Paths::DataDir() {
  return S().data ? *S().data : XdgDir("XDG_DATA_HOME", ".local/share");
}

void Paths::SetDataDir(const std::filesystem::path& dir) { S().data = dir; }

// A data folder given on the command line holds everything, so that a test or a second profile
// never touches the player's own files.
std::filesystem::path Paths::CacheDir() {
  if (S().cache) return *S().cache;
  if (S().data) return *S().data / "cache";
  // A throwaway file still needs a place when there is no home folder to keep one in.
  const std::filesystem::path cache = XdgDir("XDG_CACHE_HOME", ".cache");
  if (!cache.empty()) return cache;
  std::error_code ec;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
  return (ec ? std::filesystem::path("/tmp") : temporary) / "sumfall";
}

void Paths::SetCacheDir(const std::filesystem::path& dir) { S().cache = dir; }

// Beside the installed program (PREFIX/share/sumfall, from PREFIX/bin or the Debian package's
// PREFIX/games) once installed, even on the machine that built it; the build tree's copy while
// developing.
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
