/*
 * Reads text lists from disk into checked values. ReadEntries opens the file, trims each line,
 * drops blanks and comments, and keeps the line number of what remains; ReadList passes on the
 * bare text, ReadWordList also checks length and letters, and ReadPalette parses ReadList's
 * entries as colours. Nothing is cached, so each call reads the file again.
 */
#include "setup/Lists.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/paths.h"

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The space after "#" matters: "#ff0000" must survive as a colour entry. A bare "# " reaches here
// already trimmed to "#", hence the first test.
bool IsComment(const std::string& line) { return line == "#" || line.rfind("# ", 0) == 0; }

}  // namespace

std::filesystem::path ListPath(const std::string& fileName) {
  return Paths::AssetsDir() / "lists" / fileName;
}

namespace {

struct Entry {
  std::string text;
  int line;
};

std::vector<Entry> ReadEntries(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing list " + path.string());
  std::vector<Entry> entries;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = Trim(line);
    if (!line.empty() && !IsComment(line)) entries.push_back({line, number});
  }
  // A file holding only comments fails here too, so callers can rely on at least one entry.
  if (entries.empty()) throw std::runtime_error("empty list " + path.string());
  return entries;
}

}  // namespace

std::vector<std::string> ReadList(const std::string& fileName) {
  std::vector<std::string> texts;
  for (Entry& e : ReadEntries(ListPath(fileName))) texts.push_back(std::move(e.text));
  return texts;
}

std::vector<std::string> ReadWordList(const std::string& fileName, size_t length) {
  const auto path = ListPath(fileName);
  std::vector<std::string> words;
  for (Entry& e : ReadEntries(path)) {
    const bool capitals =
        std::all_of(e.text.begin(), e.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (e.text.size() != length || !capitals) {
      throw std::runtime_error(path.string() + ":" + std::to_string(e.line) + ": \"" + e.text +
                               "\" is not a word of " + std::to_string(length) + " capital letters A to Z");
    }
    words.push_back(std::move(e.text));
  }
  return words;
}

std::vector<Color> ReadPalette(const std::string& fileName) {
  std::vector<Color> colors;
  for (const std::string& entry : ReadList(fileName)) {
    Color c;
    if (!ColorUtility::TryParseHtmlString(entry, c)) {
      throw std::runtime_error("not a colour in " + ListPath(fileName).string() + ": " + entry);
    }
    colors.push_back(c);
  }
  return colors;
}
