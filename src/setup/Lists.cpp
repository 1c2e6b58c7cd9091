#include "setup/Lists.h"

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

bool IsComment(const std::string& line) { return line == "#" || line.rfind("# ", 0) == 0; }

}  // namespace

std::filesystem::path ListPath(const std::string& fileName) {
  return Paths::AssetsDir() / "lists" / fileName;
}

std::vector<std::string> ReadList(const std::string& fileName) {
  const auto path = ListPath(fileName);
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing list " + path.string());
  std::vector<std::string> entries;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (!line.empty() && !IsComment(line)) entries.push_back(line);
  }
  if (entries.empty()) throw std::runtime_error("empty list " + path.string());
  return entries;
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
