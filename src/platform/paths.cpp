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
  if (const char* v = std::getenv(variable); v && *v) return std::filesystem::path(v) / "sumfall";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "sumfall";
}

}  // namespace

std::filesystem::path Paths::DataDir() { return S().data ? *S().data : XdgDir("XDG_DATA_HOME", ".local/share"); }

void Paths::SetDataDir(const std::filesystem::path& dir) { S().data = dir; }

std::filesystem::path Paths::CacheDir() { return S().cache ? *S().cache : XdgDir("XDG_CACHE_HOME", ".cache"); }

void Paths::SetCacheDir(const std::filesystem::path& dir) { S().cache = dir; }

std::filesystem::path Paths::AssetsDir() {
#ifdef SUMFALL_ASSETS_DIR
  return S().assets ? *S().assets : std::filesystem::path(SUMFALL_ASSETS_DIR);
#else
  return S().assets ? *S().assets : std::filesystem::path("assets");
#endif
}

void Paths::SetAssetsDir(const std::filesystem::path& dir) { S().assets = dir; }
