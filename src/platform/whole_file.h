#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Puts `bytes` at `file` in one step: written to a new file beside it, then renamed over it. A
// reader sees the old content or the new, never a part, and whatever was at `file` (a link planted
// there too) is replaced, never written through. Returns why it could not, or nothing.
std::optional<std::string> ReplaceFileWith(const std::filesystem::path& file, std::string_view bytes);
