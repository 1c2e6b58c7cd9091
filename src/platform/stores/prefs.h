#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The key-value preference store: integers, reals and texts by key, each read with a default that
// is never written back. Reads come from memory; a write is committed to disk before it returns,
// or with the others of its batch when the batch ends. A write that fails (a locked file, a full
// disk) stays in memory and is tried again about once a second and at close.
class PlayerPrefs {
 public:
  // The writes made while a batch lives are committed together when the outermost batch ends:
  // an operation that changes several values is saved whole or not at all.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  enum class OpenResult {
    Opened,      // the file was read (or made new)
    MovedAside,  // the file was damaged: it was renamed and the store starts empty
    MemoryOnly,  // the folder cannot be written: nothing will be kept after the game ends
  };

  // The store's file, typically Paths::DataDir() / "prefs.sqlite3". Logs one line when not Opened.
  static OpenResult Open(const std::filesystem::path& file);
  static void OpenInMemory();
  static void Close();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);

  // The frame loop's call: writes again what could not be written, when the next try is due.
  static void RetryUnsaved();
  // How many values are in memory but not yet on disk.
  static int unsavedCount();
};
