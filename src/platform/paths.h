#pragma once

#include <filesystem>

// Where the game keeps its files: saves and the log in the data folder, throwaway files in the cache.
class Paths {
 public:
  // $XDG_DATA_HOME/sumfall, or ~/.local/share/sumfall; --data-dir overrides it.
  static std::filesystem::path DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  // $XDG_CACHE_HOME/sumfall, or ~/.cache/sumfall; DATA/cache once a data folder is set.
  static std::filesystem::path CacheDir();
  static void SetCacheDir(const std::filesystem::path& dir);
  // Installed assets: beside the executable when built, or the install prefix.
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(const std::filesystem::path& dir);
};
