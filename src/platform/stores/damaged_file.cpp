/*
 * Sets a damaged database aside under a time-stamped name that is still free.
 */
#include "platform/stores/damaged_file.h"

#include <ctime>
#include <string>
#include <system_error>

std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) return std::nullopt;
  // The log takes the matching name so that SQLite still pairs them; errors are ignored, since
  // either file may be absent.
  std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", ec);
  std::filesystem::remove(file.string() + "-shm", ec);
  return aside;
}
