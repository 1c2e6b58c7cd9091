#pragma once

#include <filesystem>

// Why there is no data folder, when Paths::DataDir() is empty.
inline constexpr const char* kNoHomeFolder = "HOME is not set and the password database gives no home folder";

// Where the game keeps its files: saves and the log in the data folder, throwaway files in the cache.
class Paths {
 public:
  // $HOME, else the home folder the password database gives the user; empty when there is neither.
  static std::filesystem::path HomeDir();
  // $XDG_DATA_HOME/sumfall, or ~/.local/share/sumfall; --data-dir overrides it. Empty when there is
  // no home folder to keep it in: then nothing is saved.
  static std::filesystem::path DataDir();
  static void SetDataDir(const std::filesystem::path& dir);
  // $XDG_CACHE_HOME/sumfall, or ~/.cache/sumfall, else under the system's temporary folder; DATA/cache
  // once a data folder is set.
  static std::filesystem::path CacheDir();
  static void SetCacheDir(const std::filesystem::path& dir);
  // Installed assets: beside the executable when built, or the install prefix.
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(const std::filesystem::path& dir);
};
