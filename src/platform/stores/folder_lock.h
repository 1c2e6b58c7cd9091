#pragma once

#include <filesystem>
#include <memory>

// Holds a folder for this process alone while it lives (an advisory lock on FOLDER/lock), so that
// two copies of the game on one data folder never write over each other's saves. The system lets
// go of it when the process ends, however it ends.
class FolderLock {
 public:
  enum class Outcome {
    Held,      // this process has the folder
    Taken,     // another process has it
    Unlocked,  // the lock file cannot be made (a read-only folder): nothing to guard
  };
  static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, Outcome& outcome);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};
