#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/color.h"

// The designer-editable lists under assets/lists. A missing or malformed list is a setup error:
// these throw std::runtime_error naming the file (and the line).
std::filesystem::path ListPath(const std::string& fileName);
// One entry a non-empty line; lines starting with "# " are comments.
std::vector<std::string> ReadList(const std::string& fileName);
// The same entries with the number of the line each stands on, for readers that check their fields.
struct ListEntry {
  std::string text;
  int line;
};
std::vector<ListEntry> ReadListEntries(const std::string& fileName);
std::vector<Color> ReadPalette(const std::string& fileName);
// Words of exactly `length` capital letters A to Z: a letter grid hides its word by those letters.
std::vector<std::string> ReadWordList(const std::string& fileName, size_t length);
