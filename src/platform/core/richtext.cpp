/*
 * Splits label text into lines of styled runs in a single pass. Plain characters gather in
 * pending_, and a '<' is offered to ReadTag, whose result Apply uses to push or pop a style.
 * Colours and sizes have separate stacks, so their tags may overlap without nesting properly.
 * Flush turns the gathered text into a run with the innermost styles, and so has to run before a
 * style changes or a line ends.
 */
#include "platform/core/richtext.h"

#include <algorithm>
#include <cmath>

#include "platform/core/decimal.h"

namespace {

enum class TagKind { OpenColor, CloseColor, OpenSize, CloseSize };

// color and size carry a value just for the opening kind they belong to.
struct Tag {
  TagKind kind;
  Color color;
  float size = 0;
  size_t length = 0;  // characters of the markup, brackets included
};

// Changes ASCII letters alone, whatever the locale, so the bytes of UTF-8 text pass through
// untouched.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return Lower(a) == Lower(b); });
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() == word.size() && StartsWithIgnoringCase(text, word);
}

// Strips one matching pair of quotes; a lone quote stays in the value.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// Refuses zero, negative and infinite sizes, and trailing text as in "20px".
std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  const auto [ptr, ec] = ReadDecimal(value, size);
  if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(size) || size <= 0)
    return std::nullopt;
  return size;
}

// The markup at the start of text (which begins with '<'), if it is markup we know.
std::optional<Tag> ReadTag(std::string_view text) {
  // For "<size=20>" close is 8, the body is "size=20" and the length is 9.
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(1, close - 1);
  const size_t length = close + 1;
  if (EqualsIgnoringCase(body, "/color")) return Tag{TagKind::CloseColor, {}, 0, length};
  if (EqualsIgnoringCase(body, "/size")) return Tag{TagKind::CloseSize, {}, 0, length};
  if (StartsWithIgnoringCase(body, "color=")) {
    const auto color = ColorUtility::ParseHtmlString(Unquoted(body.substr(6)));
    if (color) return Tag{TagKind::OpenColor, *color, 0, length};
  } else if (StartsWithIgnoringCase(body, "size=")) {
    const auto size = ParseSize(Unquoted(body.substr(5)));
    if (size) return Tag{TagKind::OpenSize, {}, *size, length};
  }
  return std::nullopt;
}

class Parser {
 public:
  std::vector<TextLine> Parse(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '\n') {
        // The style stacks are left alone, so an open tag carries on into the next line.
        Flush();
        lines_.emplace_back();
        ++i;
      } else if (text[i] == '<' && Apply(ReadTag(text.substr(i)))) {
        i += appliedLength_;
      } else {
        // A '<' that opened no tag also lands here, and just that one character becomes text. In
        // "<<size=20>" the first bracket is shown and the second still starts a tag.
        pending_ += text[i++];
      }
    }
    Flush();
    return std::move(lines_);
  }

 private:
  // Opens or closes a style; a closer with nothing of its kind open is not markup.
  bool Apply(const std::optional<Tag>& tag) {
    if (!tag) return false;
    if ((tag->kind == TagKind::CloseColor && colors_.empty()) ||
        (tag->kind == TagKind::CloseSize && sizes_.empty())) {
      return false;
    }
    // The gathered text belongs to the style before this tag. A refused closer returns earlier, so
    // it does not split the run.
    Flush();
    switch (tag->kind) {
      case TagKind::OpenColor:
        colors_.push_back(tag->color);
        break;
      case TagKind::CloseColor:
        colors_.pop_back();
        break;
      case TagKind::OpenSize:
        sizes_.push_back(tag->size);
        break;
      case TagKind::CloseSize:
        sizes_.pop_back();
        break;
    }
    appliedLength_ = tag->length;
    return true;
  }

  // Joins text to the previous run when the style is the same: "a<size=20></size>b" gives one run,
  // "ab".
  void Flush() {
    if (pending_.empty()) return;
    TextRun run{std::move(pending_), Innermost(colors_), Innermost(sizes_)};
    // A moved-from string has no promised content, so it is emptied before more text is added.
    pending_.clear();
    TextLine& line = lines_.back();
    if (!line.empty() && line.back().color == run.color && line.back().size == run.size) {
      line.back().text += run.text;
    } else {
      line.push_back(std::move(run));
    }
  }

  template <class T>
  static std::optional<T> Innermost(const std::vector<T>& stack) {
    if (stack.empty()) return std::nullopt;
    return stack.back();
  }

  // Starts with one empty line, so that lines_.back() exists in Flush and empty text still yields
  // a line.
  std::vector<TextLine> lines_{1};
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::string pending_;
  // Set when Apply succeeds and read straight after, to step over the tag.
  size_t appliedLength_ = 0;
};

}  // namespace

std::vector<TextLine> ParseRichText(std::string_view text) { return Parser().Parse(text); }
