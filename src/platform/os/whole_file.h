#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Puts `bytes` at `file` in one step: written to a new file beside it, then renamed over it. A
// reader sees the old content or the new, never a part, and a file or a link planted at `file` is
// replaced, never written through; a folder, a device or a pipe there is left alone. Returns why it
// could not, or nothing.
std::optional<std::string> ReplaceFileWith(const std::filesystem::path& file, std::string_view bytes);
