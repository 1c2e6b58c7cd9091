/*
 * Runs PortableDecimal and the standard from_chars and to_chars on the same input and requires the
 * same answer: for reading, the error, the place where reading stopped and the value; for writing,
 * the text.
 */
#include "platform/core/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace {

// The browser build reads and writes decimals through the C library; here it is held to the
// standard library's answers on the same texts and values.
TEST(DecimalTest, PortableReadingAgreesWithFromChars) {
  for (const std::string text :
       {"0", "1",  "-2.5", "0.9",  "12abc", "1e3",  "1e-3x",        ".5",  "5.",  "-",
        "",  " 1", "+1",   "0x10", "abc",   "1e99", "3.4028235e38", "inf", "nan", "1,5"}) {
    // Both start from the same number, which none of the texts spells, so a value left unwritten
    // is noticeable.
    float standard = -7, portable = -7;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), standard);
    const DecimalRead read = PortableDecimal::Read(text, portable);
    EXPECT_EQ(read.error, error) << '"' << text << '"';
    EXPECT_EQ(read.end - text.data(), end - text.data()) << '"' << text << '"';
    // A failed read has no value to compare, and NaN is unequal even to itself, so it is left out
    // here.
    if (error == std::errc() && standard == standard) {
      EXPECT_EQ(portable, standard) << '"' << text << '"';
    }
  }
}

template <class T>
std::string Standard(T value) {
  char text[64];
  // to_chars writes no closing zero, so the end of the text comes from the pointer it returns.
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

TEST(DecimalTest, PortableWritingIsTheShortestFormAsToChars) {
  for (const float value : {0.0f, 1.0f, 0.5f, 0.1f, 100.0f, 1234567.0f, 1e20f, 1e-20f, -2.75f, 0.9f - 1e-4f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
    EXPECT_EQ(PortableDecimal::Shortest(value), Standard(value)) << value;
  }
  // Doubles need a run of their own: the shortest text depends on the type, and 2.0 / 3 takes more
  // digits than a float has.
  for (const double value : {1.0, 0.1, 100.0, 1.5e300, 1e-7, 123456789012.0, 2.0 / 3}) {
    EXPECT_EQ(PortableDecimal::Shortest(value), Standard(value)) << value;
  }
}

}  // namespace
