// The command line's names, and the page's address turned into options.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

std::set<std::string> NamesInHelp() {
  std::set<std::string> names;
  std::istringstream help(UsageText({}));
  // An option's entry starts with exactly two spaces, so an option mentioned further along a line
  // is not taken for one. The capture stops at the first character that is neither a lower-case
  // letter nor a dash, which leaves out the argument's name.
  const std::regex entry("^  (--[a-z-]+)");
  std::smatch m;
  for (std::string line; std::getline(help, line);) {
    if (std::regex_search(line, m, entry)) names.insert(m[1]);
  }
  return names;
}

TEST(OptionNamesTest, AreTheOptionsTheHelpListsAndTheParserKnows) {
  const std::set<std::string> listed = NamesInHelp();
  // If the help's layout changed and the pattern matched nothing, the loops below would pass on an
  // empty set.
  ASSERT_GT(listed.size(), 20u);
  for (const std::string& name : listed) EXPECT_TRUE(IsOptionName(name)) << name << " is in --help";
  for (const std::string& name : listed) {
    std::string error;
    // The value 1 is passed whether or not the option takes one. Other errors are allowed here;
    // what must not appear is the complaint that this very name is unknown.
    ParseOptions({name, "1"}, error);
    EXPECT_EQ(error.find("unknown option " + name + " "), std::string::npos) << error;
  }
  // Near misses count as strangers too: a known name with a letter added, without its dashes or
  // with a capital.
  for (const char* stranger : {"--fbclid", "--utm_source", "--", "--seedx", "seed", "--Seed"})
    EXPECT_FALSE(IsOptionName(stranger)) << stranger;
}

TEST(OptionNamesTest, KeysOfAnAddressThatAreNoOptionsAreLeftOutWithTheirValues) {
  struct Case {
    std::vector<std::string> args, kept, ignored;
  };
  // In the second case --fbclid is no option, so it goes together with the word after it, and
  // --seed 7 stays. Ignored names are listed without their values, in the order they came.
  const std::vector<Case> cases = {
      {{"--seed", "7"}, {"--seed", "7"}, {}},
      {{"--fbclid", "IwAR0x", "--seed", "7"}, {"--seed", "7"}, {"--fbclid"}},
      {{"--seed", "7", "--utm_source", "chat", "--autoplay", "--utm_medium", "social"},
       {"--seed", "7", "--autoplay"},
       {"--utm_source", "--utm_medium"}},
      // A key without a value, or with an empty one, goes alone.
      {{"--ref", "--autoplay"}, {"--autoplay"}, {"--ref"}},
      {{"--gclid", "", "--runs", "1"}, {"--runs", "1"}, {"--gclid"}},
      {{"--autoplay", "--fbclid"}, {"--autoplay"}, {"--fbclid"}},
      // A known option keeps its value even when the value looks like nothing the game knows.
      {{"--scene", "Elsewhere"}, {"--scene", "Elsewhere"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ignored;
    EXPECT_EQ(WithoutUnknownOptions(c.args, ignored), c.kept) << testing::PrintToString(c.args);
    EXPECT_EQ(ignored, c.ignored) << testing::PrintToString(c.args);
  }
}

}  // namespace
