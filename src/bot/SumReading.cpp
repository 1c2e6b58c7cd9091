/*
 * Turns drawn text into numbers and decides whether a banner can be read, working only from the
 * strings and rectangles passed in. SolveSum and ReadNumber share one digit scanner that moves a
 * cursor along, and both give nothing unless the whole text is used up.
 */
#include "bot/SumReading.h"

#include <algorithm>
#include <cctype>

namespace {

// Reads digits at `at`, moving past them; nothing when there are none or too many to mean a sum.
std::optional<long> Digits(std::string_view text, size_t& at) {
  constexpr size_t kMostDigits = 9;
  const size_t start = at;
  long value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == start || at - start > kMostDigits) return std::nullopt;
  return value;
}

}  // namespace

std::optional<long> SolveSum(std::string_view text) {
  size_t at = 0;
  long total = 0;
  long sign = 1;
  std::optional<long> product = Digits(text, at);
  if (!product) return std::nullopt;
  // `total` holds the finished terms, `product` the term still open and `sign` the operator before
  // it. For "2+3x4", the plus moves 2 into total, the x makes product 12, and the end adds it for
  // 14.
  while (at < text.size()) {
    const char op = text[at++];
    const std::optional<long> next = Digits(text, at);
    if (!next) return std::nullopt;
    if (op == 'x') {
      if (__builtin_mul_overflow(*product, *next, &*product)) return std::nullopt;
    } else if (op == '+' || op == '-') {
      if (__builtin_add_overflow(total, sign * *product, &total)) return std::nullopt;
      sign = op == '+' ? 1 : -1;
      product = next;
    } else {
      return std::nullopt;
    }
  }
  // No operator follows the last term, so it is still waiting in `product`.
  long sum = 0;
  if (__builtin_add_overflow(total, sign * *product, &sum)) return std::nullopt;
  return sum;
}

std::optional<long> ReadNumber(std::string_view text) {
  size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) at = 1;
  const std::optional<long> value = Digits(text, at);
  if (!value || at != text.size()) return std::nullopt;
  return negative ? -*value : *value;
}

bool CanRead(const ScreenView& view, const ScreenView::Gate& banner, float screenHeight) {
  if (std::any_of(view.docked.begin(), view.docked.end(),
                  [&](const ScreenView::Gate& shown) { return shown.text == banner.text; }))
    return true;
  const float top = banner.rect.y, bottom = banner.rect.y + banner.rect.height;
  if (top < 0 || bottom > screenHeight) return false;
  const std::optional<Rect>& band = view.hudBand;
  // An empty band hides nothing, and a banner that just touches the band's edge counts as clear.
  return !band || band->width <= 0 || band->height <= 0 || bottom <= band->y || top >= band->y + band->height;
}
