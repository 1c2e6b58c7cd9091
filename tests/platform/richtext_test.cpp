/*
 * Runs tables of marked-up strings through ParseRichText and compares the lines and styled runs
 * that come back. The first table holds markup that takes effect, the second holds tags that must
 * stay visible as text. Both go through ExpectParses, which uses Describe to make a mismatch
 * readable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/richtext.h"

namespace {

// Channels are byte values over 255, so that they equal what the parser makes of #2EE6A6.
constexpr Color kMint{0x2E / 255.0f, 0xE6 / 255.0f, 0xA6 / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kHalfBlue{0, 0, 1, 0x80 / 255.0f};

// An empty optional means that no open tag sets the attribute, which differs from a tag that sets
// some default value.
TextRun Plain(std::string text) { return {std::move(text), std::nullopt, std::nullopt}; }
TextRun Colored(std::string text, Color c) { return {std::move(text), c, std::nullopt}; }
TextRun Sized(std::string text, float size) { return {std::move(text), std::nullopt, size}; }
TextRun Styled(std::string text, Color c, float size) { return {std::move(text), c, size}; }

// Colour and size are printed only when set, so a failure message shows an unstyled run as bare
// text in braces.
std::string Describe(const std::vector<TextLine>& lines) {
  std::string out;
  for (const TextLine& line : lines) {
    out += "[";
    for (const TextRun& run : line) {
      out += "{" + run.text;
      if (run.color) out += " color=" + ColorUtility::ToHtmlStringRGBA(*run.color);
      if (run.size) out += " size=" + std::to_string(*run.size);
      out += "}";
    }
    out += "]";
  }
  return out;
}

// An empty inner list in lines is an empty line. Text with n line breaks gives n + 1 lines, so
// "a\n\nb\n" gives four.
struct Case {
  const char* name;
  std::string text;
  std::vector<TextLine> lines;
};

void ExpectParses(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // EXPECT_EQ does not stop the loop, so one run reports every failing row, and the trace tells
    // which row it was.
    SCOPED_TRACE(c.name);
    const auto parsed = ParseRichText(c.text);
    EXPECT_EQ(parsed, c.lines) << "got " << Describe(parsed) << "\nwanted " << Describe(c.lines);
  }
}

TEST(RichTextTest, SplitsWellFormedMarkupIntoStyledRunsAndLines) {
  // Colour and size close independently: in the interleaved row "b" has both, and after </color>
  // the "c" still has size 50. Neighbouring text of the same style ends up in one run, which is
  // why the empty size stretch leaves "ab" and not two runs.
  ExpectParses({
      {"empty", "", {{}}},
      {"plain", "hold to fly", {{Plain("hold to fly")}}},
      {"line breaks, empty lines kept", "a\n\nb\n", {{Plain("a")}, {}, {Plain("b")}, {}}},
      {"colour", "<color=#2EE6A6>+10</color> points", {{Colored("+10", kMint), Plain(" points")}}},
      {"colour with alpha", "<color=#0000FF80>x</color>", {{Colored("x", kHalfBlue)}}},
      {"size across a line break", "GREAT\n<size=150>+150</size>", {{Plain("GREAT")}, {Sized("+150", 150)}}},
      {"fractional size", "<size=80.5>a</size>", {{Sized("a", 80.5f)}}},
      {"nested, inner wins",
       "<color=#FF0000>a<color=#2EE6A6>b</color>c</color>",
       {{Colored("a", kRed), Colored("b", kMint), Colored("c", kRed)}}},
      {"colour and size interleaved",
       "<color=#FF0000>a<size=50>b</color>c</size>d",
       {{Colored("a", kRed), Styled("b", kRed, 50), Sized("c", 50), Plain("d")}}},
      {"style carries over a line break",
       "<color=#FF0000>a\nb</color>",
       {{Colored("a", kRed)}, {Colored("b", kRed)}}},
      {"tag names ignore case, values may be quoted", "<COLOR=\"#ff0000\">a</Color>", {{Colored("a", kRed)}}},
      {"empty styled stretch leaves no run", "a<size=40></size>b", {{Plain("ab")}}},
      {"unclosed tags run to the end", "<size=90><color=#FF0000>win", {{Styled("win", kRed, 90)}}},
  });
}

TEST(RichTextTest, ShowsMarkupItCannotReadAsPlainText) {
  // A rejected tag becomes ordinary text in the style open at that point and joins the text around
  // it, so </size> inside red text comes out red. A closer needs an open tag of its own kind: in
  // "<size=40>a</size></size>" the first one ends the size and the second is shown.
  ExpectParses({
      {"stray closers", "a</color>b</size>", {{Plain("a</color>b</size>")}}},
      {"closer after its kind was closed", "<size=40>a</size></size>", {{Sized("a", 40), Plain("</size>")}}},
      {"closer of the other kind", "<color=#FF0000>a</size>", {{Colored("a</size>", kRed)}}},
      {"colour without #", "<color=FF0000>x</color>", {{Plain("<color=FF0000>x</color>")}}},
      {"colour with bad digits", "<color=#GG0000>x", {{Plain("<color=#GG0000>x")}}},
      {"colour of the wrong length", "<color=#FFF>x", {{Plain("<color=#FFF>x")}}},
      {"size that is not a number", "<size=abc>x</size>", {{Plain("<size=abc>x</size>")}}},
      {"size with trailing junk", "<size=12px>x", {{Plain("<size=12px>x")}}},
      {"size zero or negative", "<size=0>a<size=-3>b", {{Plain("<size=0>a<size=-3>b")}}},
      {"empty size", "<size=>x", {{Plain("<size=>x")}}},
      {"unknown tag", "<b>bold</b>", {{Plain("<b>bold</b>")}}},
      {"bracket never closed", "1 < 2 and <color=#FF0000", {{Plain("1 < 2 and <color=#FF0000")}}},
      {"lone brackets", "<>><", {{Plain("<>><")}}},
      {"markup broken by a line break", "<size=\n40>x", {{Plain("<size=")}, {Plain("40>x")}}},
      {"good tag after a bad one", "<size=x><size=20>y", {{Plain("<size=x>"), Sized("y", 20)}}},
  });
}

}  // namespace
