/*
 * Drives the Manager's generators directly, many times over, and checks the equations, row numbers
 * and colours they leave in its public fields. Equations are recomputed from their text by
 * Evaluate, independently of the stored answer. Repeated draws serve two ends: each result must
 * obey the rules, and together the results must cover the whole expected range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "platform/core/random.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

// Evaluates "4x6+5" the way the banner means it: a sum of products.
int Evaluate(const std::string& text) {
  // For "4x6+5" the inner loop multiplies 4 by 6 and stops at '+', so 24 is added; the sign
  // becomes 1 and the next pass adds 5, giving 29. Products are finished before they are summed,
  // which gives 'x' its precedence.
  int sum = 0;
  int sign = 1;
  size_t i = 0;
  while (i < text.size()) {
    int product = 1;
    while (true) {
      int n = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        n = n * 10 + (text[i++] - '0');
      product *= n;
      if (i < text.size() && text[i] == 'x') {
        ++i;
        continue;
      }
      break;
    }
    sum += sign * product;
    // Any separator other than '-' counts as plus, so the pattern check on the text has to come
    // before this evaluation.
    if (i < text.size()) sign = text[i++] == '-' ? -1 : 1;
  }
  return sum;
}

using EquationTest = GameTest;

TEST_F(EquationTest, EveryFormShowsItsTextAndValue) {
  struct Form {
    int16_t level;
    // The expected results treat maxValue as excluded: in form 5, 4 to 8 draws 4 to 7, so the
    // lowest is 4x4+4 = 20 and the highest 7x7+7 = 56.
    int minValue, maxValue;
    const char* pattern;
    int lowest, highest;
  };
  const Form forms[] = {
      {0, 0, 3, R"(\d\+\d)", 0, 4},   // the first equation of a run
      {1, 5, 8, R"([5-7]-1)", 4, 6},  // the fourth draw has one value
      {1, 13, 16, R"(1[3-5]-4)", 9, 11},     {2, 5, 9, R"(\d\+\d\+\d)", 15, 24},
      {3, 10, 14, R"(\d+\+\d+-\d+)", 7, 16}, {4, 17, 21, R"(\d+x\d+)", 289, 400},
      {5, 4, 8, R"(\dx\d\+\d)", 20, 56},     {6, 4, 8, R"(\dx\d-\d)", 9, 45},
      {7, 4, 8, R"(\dx\dx\d)", 64, 343},
  };
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  for (const Form& f : forms) {
    SCOPED_TRACE(testing::Message() << "form " << f.level);
    m.level = f.level;
    m.minValue = f.minValue;
    m.maxValue = f.maxValue;
    int lowest = INT32_MAX, highest = INT32_MIN;
    // Many draws are needed because the extremes are rare: 24 in form 2 takes three 8s, one
    // combination in 64.
    for (int i = 0; i < 400; ++i) {
      m.GenerateEquation();
      ASSERT_TRUE(std::regex_match(m.generatedEquations, std::regex(f.pattern))) << m.generatedEquations;
      ASSERT_EQ(m.rightAnswer, Evaluate(m.generatedEquations)) << m.generatedEquations;
      lowest = std::min(lowest, m.rightAnswer);
      highest = std::max(highest, m.rightAnswer);
    }
    EXPECT_EQ(lowest, f.lowest);
    EXPECT_EQ(highest, f.highest);
  }
}

TEST_F(EquationTest, AnUnknownFormIsLoggedAndChangesNothing) {
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  // A valid equation is made first, so there is a known text and answer to find unchanged.
  m.GenerateEquation();
  const std::string text = m.generatedEquations;
  const int value = m.rightAnswer;
  // One past the last form in the table above.
  m.level = 8;
  m.GenerateEquation();
  EXPECT_TRUE(WasLogged("ERRORRRR!"));
  EXPECT_EQ(m.generatedEquations, text);
  EXPECT_EQ(m.rightAnswer, value);
}

TEST_F(EquationTest, RowNumbersAreDistinctAboveTheAnswerWhichTakesEveryPlace) {
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  for (int boxes = 2; boxes <= 7; ++boxes) {
    SCOPED_TRACE(testing::Message() << boxes << " boxes");
    m.blockslength = boxes;
    std::set<int> places;
    std::set<int> offsets;
    for (uint32_t seed = 0; seed < 300; ++seed) {
      // Seeding every round makes a failure repeatable, and the 300 seeds give the spread that the
      // two coverage checks after the loop need.
      Random::InitState(seed);
      m.rightAnswer = static_cast<int>(seed % 50);
      m.nums.clear();
      m.GenerateList();
      ASSERT_EQ(static_cast<int>(m.nums.size()), boxes);
      ASSERT_EQ(m.nums[static_cast<size_t>(m.indiceOfRightColor)], m.rightAnswer);
      ASSERT_EQ(std::set<int>(m.nums.begin(), m.nums.end()).size(), m.nums.size()) << "no number twice";
      for (int n : m.nums) {
        if (n == m.rightAnswer) continue;
        ASSERT_GE(n - m.rightAnswer, 1);
        // The allowed offsets grow with the row: 1 to 6 for two boxes, 1 to 11 for seven.
        ASSERT_LE(n - m.rightAnswer, boxes + 4);
        offsets.insert(n - m.rightAnswer);
      }
      places.insert(m.indiceOfRightColor);
    }
    EXPECT_EQ(static_cast<int>(places.size()), boxes) << "the right box can be anywhere";
    EXPECT_EQ(static_cast<int>(offsets.size()), boxes + 4) << "every wrong offset occurs";
  }
}

TEST_F(EquationTest, EachGateStartsFromAnEmptyListAndUsesAPaletteColour) {
  OpenGame();
  RunFrames(1);
  Manager& m = manager();
  for (int i = 0; i < 20; ++i) {
    m.GenerateColor();
    EXPECT_NE(std::find(m.colors.begin(), m.colors.end(), m.randColor), m.colors.end());
    m.GenerateBlock();
    // The numbers are gone once the gate is built, but the index of the right box stays and must
    // fit the row.
    EXPECT_TRUE(m.nums.empty());
    EXPECT_GE(m.indiceOfRightColor, 0);
    EXPECT_LT(m.indiceOfRightColor, m.blockslength);
  }
}

}  // namespace
