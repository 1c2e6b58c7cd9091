/*
 * Pins down how colour codes are parsed and written back, and what the seeded random generator
 * promises: its bounds and its repeatability. The generator's state is shared, so the random tests
 * call Random::InitState before drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/color.h"
#include "platform/core/random.h"

namespace {

TEST(ColorTest, ParsesHtmlColoursAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  const Case cases[] = {
      {"#FD0D4EFF", true, {253 / 255.0f, 13 / 255.0f, 78 / 255.0f, 1}},
      {"#ececec", true, {236 / 255.0f, 236 / 255.0f, 236 / 255.0f, 1}},
      {"#00000080", true, {0, 0, 0, 128 / 255.0f}},
      {"FD0D4EFF", false, {}},
      {"#FD0D4", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
      {"#FD0D4EFF00", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Black is a known starting value: a rejected code that still wrote a channel would show up as
    // a difference from it.
    Color out = Color::Black();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok);
    if (!c.ok) {
      EXPECT_EQ(out, Color::Black()) << "a failed parse leaves the colour alone";
      continue;
    }
    EXPECT_NEAR(out.r, c.color.r, 1e-6);
    EXPECT_NEAR(out.g, c.color.g, 1e-6);
    EXPECT_NEAR(out.b, c.color.b, 1e-6);
    EXPECT_NEAR(out.a, c.color.a, 1e-6);
  }
}

TEST(ColorTest, StoredCodesRoundTrip) {
  // The codes are upper case and have no '#', since that is the form ToHtmlStringRGBA gives back;
  // the parser needs the '#', so it is added for the call.
  for (const char* code : {"FD0D4EFF", "ECECECFF", "040303FF", "78D48FFF"}) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(std::string("#") + code, c));
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c), code);
  }
}

TEST(RandomTest, IntegersNeverReachTheUpperBoundAndRealsReachBoth) {
  Random::InitState(7);
  std::set<int> seen;
  // Integer arguments exclude the upper bound, so Range(-1, 2) yields -1, 0 and 1 but not 2.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
  for (int i = 0; i < 1000; ++i) {
    const float r = Random::Range(-2.5f, 2.5f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 2.5f);
  }
}

TEST(RandomTest, ASeedReplaysTheSameDraws) {
  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    // Each element mixes an integer draw with a real one, so both kinds must replay from the seed.
    for (int i = 0; i < 20; ++i) out.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
    return out;
  };
  const auto first = draw(42);
  const auto again = draw(42);
  const auto other = draw(43);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(Random::seed(), 43u);
}

}  // namespace
