#include "platform/os/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

std::optional<std::string> ReplaceFileWith(const std::filesystem::path& file, std::string_view bytes) {
  // A folder, a device or a pipe under the name is no file of ours to replace.
  std::error_code ec;
  const std::filesystem::file_type there = std::filesystem::symlink_status(file, ec).type();
  if (there != std::filesystem::file_type::not_found && there != std::filesystem::file_type::regular &&
      there != std::filesystem::file_type::symlink) {
    return "cannot replace " + file.string() + ", which is not a file";
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp makes a file of its own, never one a link points at.
  const int fd = mkstemp(name.data());
  if (fd < 0) return "cannot make a file in " + folder.string() + " (" + std::strerror(errno) + ")";
  const auto fail = [&](const char* step) -> std::optional<std::string> {
    const std::string why = std::strerror(errno);
    close(fd);
    unlink(name.data());
    return std::string("cannot ") + step + " " + file.string() + " (" + why + ")";
  };
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("write");
    done += static_cast<size_t>(n);
  }
  // On disk before it takes the name, so that a power cut leaves the old file rather than an empty one.
  if (fsync(fd) != 0) return fail("write");
  if (close(fd) != 0) {
    const std::string why = std::strerror(errno);
    unlink(name.data());
    return "cannot write " + file.string() + " (" + why + ")";
  }
  if (std::rename(name.data(), file.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    unlink(name.data());
    return "cannot replace " + file.string() + " (" + why + ")";
  }
  return std::nullopt;
}
