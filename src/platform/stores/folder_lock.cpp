/*
 * Takes an exclusive lock on a file in the folder and keeps it through an open descriptor.
 */
#include "platform/stores/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, Outcome& outcome) {
  const int fd = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    outcome = Outcome::Unlocked;
    return nullptr;
  }
  // Fails at once instead of waiting; EWOULDBLOCK means another open descriptor holds the lock.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    outcome = errno == EWOULDBLOCK ? Outcome::Taken : Outcome::Unlocked;
    close(fd);
    return nullptr;
  }
  outcome = Outcome::Held;
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { close(fd_); }
