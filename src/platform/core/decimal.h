#pragma once

#include <string>
#include <string_view>
#include <system_error>

// Decimals read and written the same way on every platform and in every locale, as std::from_chars
// and std::to_chars do: no leading space or plus sign, a dot for the point. The browser build's C++
// library lacks the floating-point overloads of both, so they are reached through here.
struct DecimalRead {
  const char* end;  // one past the last character read
  std::errc error;  // std::errc() when a number was read
};
DecimalRead ReadDecimal(std::string_view text, float& out);

// The shortest decimal that reads back as the same number: 1 is "1", a half is "0.5".
std::string ShortestDecimal(float value);
std::string ShortestDecimal(double value);

// The same from the C library, for a C++ library without those overloads; public so that the
// desktop's tests hold it to the standard's answers.
struct PortableDecimal {
  static DecimalRead Read(std::string_view text, float& out);
  static std::string Shortest(float value);
  static std::string Shortest(double value);
};
