#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh copy of the game's lists in the temporary folder, for a test to damage or extend, with
// the real pictures linked beside it, so that the copy is a whole assets folder the game can read.
inline std::filesystem::path CopyOfTheLists(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(fs::path(SUMFALL_SOURCE_ASSETS_DIR) / "lists", copy / "lists");
  fs::create_directory_symlink(fs::path(SUMFALL_SOURCE_ASSETS_DIR) / "art", copy / "art");
  return copy;
}
