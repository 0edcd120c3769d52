/*
 * Gives the rest of the program one spelling for coroutine types, bit casts, uninitialized arrays
 * and locale-independent float text. Feature checks at compile time pick the library version or
 * the fallback. The float fallbacks go through snprintf, strtof and strtod, translating the
 * decimal mark on the way, and report results in the same structs as the standard functions.
 */
#pragma once
// The few C++20 library pieces the web's older libc++ lacks, one way on every target: the
// standard one where the library has it, a stand-in otherwise.
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace compat::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace compat::coro
#else
#include <experimental/coroutine>
namespace compat::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace compat::coro
#endif

#if __has_include(<bit>)
#include <bit>
#endif

namespace compat {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

// T is an array type such as float[]. The elements are left uninitialized for simple types, so the
// caller must write each one before reading it.
template <class T>
std::unique_ptr<T> make_unique_for_overwrite(std::size_t n) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T>(n);
#else
  return std::unique_ptr<T>(new std::remove_extent_t<T>[n]);
#endif
}

#if defined(__cpp_lib_to_chars) || (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11)
#define COMPAT_FLOAT_CHARCONV 1
#endif

namespace detail {
// printf and strtod follow the C locale's decimal mark; the text always uses '.'.
inline char decimalMark() {
  // A missing or empty mark falls back to the point.
  const char* mark = std::localeconv()->decimal_point;
  return mark && *mark ? *mark : '.';
}

// Tries one digit more on each pass: 0.25 prints as 0.2 with one digit, which reads back
// differently, and as 0.25 with two, which ends the loop. At 9 digits for float or 17 for double,
// any finite value survives the round trip.
template <class T>
std::to_chars_result shortestText(char* first, char* last, T value) {
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  char text[64];
  int n = 0;
  // The fewest significant digits that read back as the same bits.
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text, nullptr))
                                      : static_cast<T>(std::strtod(text, nullptr));
    // Compares bits, not values, so that -0.0 and 0.0 count as different and the sign is kept.
    if (std::memcmp(&back, &value, sizeof value) == 0) break;
  }
  // Checked before anything is copied, so a short buffer is left untouched. On success no
  // terminating zero is written; the returned pointer marks the end.
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  const char mark = decimalMark();
  for (int i = 0; i < n; ++i) first[i] = text[i] == mark ? '.' : text[i];
  return {first + n, std::errc{}};
}

// Scans the number first to find where it ends, then converts a copy of just that part. On failure
// `value` keeps what it held.
template <class T>
std::from_chars_result parseText(const char* first, const char* last, T& value) {
  // The plain decimal grammar of from_chars: -?digits[.digits][(e|E)[+-]digits].
  const char* p = first;
  if (p < last && *p == '-') ++p;
  const char* mantissa = p;
  while (p < last && *p >= '0' && *p <= '9') ++p;
  // Digits on either side of the point are enough, so "5." and ".5" pass but "-" and "." do not.
  bool any = p > mantissa;
  if (p < last && *p == '.') {
    const char* fraction = ++p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    any = any || p > fraction;
  }
  if (!any) return {first, std::errc::invalid_argument};
  // The exponent is taken only if a digit follows: "2em" reads as 2 and leaves the result pointing
  // at the "e".
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    const char* digits = q;
    while (q < last && *q >= '0' && *q <= '9') ++q;
    if (q > digits) p = q;
  }
  // strtof and strtod need a terminated string with the locale's mark, and the input has neither
  // for certain. The last byte is for the terminator, so at most 127 characters fit.
  char text[128];
  const std::size_t length = static_cast<std::size_t>(p - first);
  if (length >= sizeof text) return {first, std::errc::result_out_of_range};
  const char mark = decimalMark();
  for (std::size_t i = 0; i < length; ++i) text[i] = first[i] == '.' ? mark : first[i];
  text[length] = '\0';
  T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text, nullptr))
                                      : static_cast<T>(std::strtod(text, nullptr));
  // Overflow, as with "1e999", returns the end of the number but leaves `value` alone.
  if (std::isinf(parsed)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc{}};
}
}  // namespace detail

// Shortest text that reads back bit for bit, as std::to_chars(first, last, value) gives it.
template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  static_assert(std::is_floating_point_v<T>);
#if COMPAT_FLOAT_CHARCONV
  return std::to_chars(first, last, value);
#else
  return detail::shortestText(first, last, value);
#endif
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  static_assert(std::is_floating_point_v<T>);
#if COMPAT_FLOAT_CHARCONV
  return std::from_chars(first, last, value);
#else
  return detail::parseText(first, last, value);
#endif
}

}  // namespace compat
