#include "platform/core/decimal.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

// strtof runs in the C locale here: the game never sets another. It also takes forms from_chars does
// not: a leading space or plus sign is refused, and of "0x1f" only the zero is read.
DecimalRead PortableDecimal::Read(std::string_view text, float& out) {
  const auto refused = DecimalRead{text.data(), std::errc::invalid_argument};
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+') return refused;
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text = text.substr(0, sign + 1);
  const std::string copy(text);  // strtof needs its end marked
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(copy.c_str(), &end);
  if (end == copy.c_str()) return refused;
  const char* stop = text.data() + (end - copy.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}

namespace {

// The shortest of the fixed and the scientific forms that read back as the value, fixed on a tie.
template <bool kScientific, class T>
std::string ShortestForm(T value) {
  char text[400];
  for (int digits = 0; digits <= (kScientific ? 17 : 340); ++digits) {
    if constexpr (kScientific) {
      std::snprintf(text, sizeof text, "%.*e", digits, static_cast<double>(value));
    } else {
      std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    }
    if (static_cast<T>(std::strtod(text, nullptr)) == value) return text;
  }
  return text;
}

template <class T>
std::string PortableShortest(T value) {
  const std::string fixed = ShortestForm<false>(value);
  const std::string scientific = ShortestForm<true>(value);
  return scientific.size() < fixed.size() ? scientific : fixed;
}

#if defined(__cpp_lib_to_chars)
template <class T>
std::string Shortest(T value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}
#endif

}  // namespace

std::string PortableDecimal::Shortest(float value) { return PortableShortest(value); }
std::string PortableDecimal::Shortest(double value) { return PortableShortest(value); }

#if defined(__cpp_lib_to_chars)

DecimalRead ReadDecimal(std::string_view text, float& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return {end, error};
}
std::string ShortestDecimal(float value) { return Shortest(value); }
std::string ShortestDecimal(double value) { return Shortest(value); }

#else

DecimalRead ReadDecimal(std::string_view text, float& out) { return PortableDecimal::Read(text, out); }
std::string ShortestDecimal(float value) { return PortableDecimal::Shortest(value); }
std::string ShortestDecimal(double value) { return PortableDecimal::Shortest(value); }

#endif
