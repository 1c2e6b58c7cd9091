#pragma once

#include <filesystem>
#include <optional>

// Moves a damaged SQLite file out of the way, with its write-ahead log (which holds its latest
// writes, and must never be replayed into a new file), to FILE.damaged-<time> (or -2, -3, ... when
// that is taken). Returns where it went, or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file);
