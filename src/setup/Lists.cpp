/*
 * Reads line-based text files from the assets folder and throws at the first thing wrong. One
 * reader serves all the public functions: it cleans up line ends, checks the bytes, trims, drops
 * blank and comment lines, and keeps each entry's line number. The callers then return the
 * entries, keep only their texts, or turn them into checked words or colours.
 */
#include "setup/Lists.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/os/paths.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";  // some editors begin a file with it

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The space after the hash matters: a colour such as "#ff0000" must stay an entry.
bool IsComment(const std::string& line) { return line == "#" || line.rfind("# ", 0) == 0; }

// A list is text a designer typed: a broken UTF-8 sequence or a control character is a file that
// was cut short or overwritten, not an entry.
bool IsText(const std::string& line) {
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    if ((lead < 0x20 && lead != '\t') || lead == 0x7f) return false;
    size_t more = 0;
    uint32_t point = lead;
    if (lead >= 0x80) {
      if (lead < 0xc2 || lead > 0xf4) return false;  // a continuation, an overlong lead, past U+10FFFF
      more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
      // Keeps the lead's own bits, fewer for longer sequences. For c3 a9 the mask is 1f, leaving
      // 3, and the next byte makes it e9.
      point = lead & (0x3fu >> more);
    }
    // Refuses a sequence cut off by the line's end, and keeps the reads below within the line.
    if (line.size() - i <= more) return false;
    for (size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      if ((next & 0xc0u) != 0x80) return false;
      point = (point << 6) | (next & 0x3fu);
    }
    // Overlong two-byte forms already fell with their leads, so only the longer ones are tested
    // here, along with the surrogates, which UTF-8 forbids.
    const bool overlong = (more == 2 && point < 0x800) || (more == 3 && point < 0x10000);
    if (overlong || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    i += more + 1;
  }
  return true;
}

}  // namespace

std::filesystem::path ListPath(const std::string& fileName) {
  return Paths::AssetsDir() / "lists" / fileName;
}

namespace {

std::vector<ListEntry> ReadEntries(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing list " + path.string());
  std::vector<ListEntry> entries;
  // Counts skipped lines too, so that an error gives the number an editor shows.
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Has to go before the comment test, or a "# " on the first line would not stand at its start.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    // Where line ends are not translated, getline leaves the carriage return of a CRLF file, and
    // IsText would refuse it as a control character.
    if (line.ends_with('\r')) line.pop_back();
    if (!IsText(line)) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": not text");
    }
    line = Trim(line);
    if (!line.empty() && !IsComment(line)) entries.push_back({line, number});
  }
  // A file of nothing but comments and blank lines counts as empty too.
  if (entries.empty()) throw std::runtime_error("empty list " + path.string());
  return entries;
}

}  // namespace

std::vector<ListEntry> ReadListEntries(const std::string& fileName) {
  return ReadEntries(ListPath(fileName));
}

std::vector<std::string> ReadList(const std::string& fileName) {
  std::vector<std::string> texts;
  for (ListEntry& e : ReadEntries(ListPath(fileName))) texts.push_back(std::move(e.text));
  return texts;
}

std::vector<std::string> ReadWordList(const std::string& fileName, size_t length) {
  const auto path = ListPath(fileName);
  std::vector<std::string> words;
  for (ListEntry& e : ReadEntries(path)) {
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
