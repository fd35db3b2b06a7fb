// Floating-point std::to_chars (shortest form) and std::from_chars for a C++ library that
// has only the integer ones, built on the C library's printf and strtod, which round
// correctly. They give what the full library gives, character for character, so a
// recording written in the browser reads back the same on the desktop and the other way
// round; the native tests hold them to the native library.
#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace catsalon_compat {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr);
  else return std::strtod(text, nullptr);
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The fewest significant digits that read back as the value, and the decimal exponent of
// the first. At each length the nearest number with that many digits is tried first; just
// above a power of two the gap below is half the gap above, so its neighbour in the last
// digit may read back where it does not.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buffer[64];
  unsigned long long mantissa = 0;
  int scale = 0;  // the value is mantissa * 10^scale
  for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    const char* e = std::strchr(buffer, 'e');
    mantissa = 0;
    for (const char* c = buffer; c < e; ++c)
      if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
    scale = std::atoi(e + 1) - (precision - 1);
    const auto readsBack = [&](unsigned long long candidate) {
      const std::string text = std::to_string(candidate) + "e" + std::to_string(scale);
      return ReadBack<T>(text.c_str()) == value;
    };
    if (readsBack(mantissa)) break;
    if (readsBack(mantissa + 1)) {
      ++mantissa;
      break;
    }
    if (mantissa > 1 && readsBack(mantissa - 1)) {
      --mantissa;
      break;
    }
  }
  digits = std::to_string(mantissa);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  exponent = scale + static_cast<int>(digits.size()) - 1;
}

// Plain std::to_chars(first, last, value): the shorter of the fixed and the scientific
// forms of the shortest digits, fixed on a tie; a whole number in fixed form is written
// exactly, as the full library does.
template <class T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return Put(first, last, sign + "nan");
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + "0");

  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += power;

  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= count) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else {
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  }
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool StartsWithNoCase(const char* at, const char* last, const char* word) {
  for (; *word; ++word, ++at)
    if (at == last || (*at | 0x20) != *word) return false;
  return true;
}

// std::from_chars(first, last, value) in the general format: an optional '-', then digits
// with an optional point and exponent, or "inf", "infinity", "nan" or "nan(chars)", in
// either case. No '+', no spaces. On failure the value is left as it was.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* at = first;
  if (at != last && *at == '-') ++at;
  const char* body = at;
  bool nonZero = false;
  if (StartsWithNoCase(at, last, "inf")) {
    at += StartsWithNoCase(at, last, "infinity") ? 8 : 3;
  } else if (StartsWithNoCase(at, last, "nan")) {
    at += 3;
    if (at != last && *at == '(') {
      const char* close = at + 1;
      while (close != last && (IsDigit(*close) || std::isalpha(static_cast<unsigned char>(*close)) || *close == '_'))
        ++close;
      if (close != last && *close == ')') at = close + 1;
    }
  } else {
    size_t mantissaDigits = 0;
    for (; at != last && IsDigit(*at); ++at, ++mantissaDigits) nonZero |= *at != '0';
    if (at != last && *at == '.') {
      ++at;
      for (; at != last && IsDigit(*at); ++at, ++mantissaDigits) nonZero |= *at != '0';
    }
    if (mantissaDigits == 0) return {first, std::errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
      const char* power = at + 1;
      if (power != last && (*power == '+' || *power == '-')) ++power;
      if (power != last && IsDigit(*power)) {
        while (power != last && IsDigit(*power)) ++power;
        at = power;
      }
    }
  }
  if (at == body) return {first, std::errc::invalid_argument};

  const std::string text(first, at);
  const T read = ReadBack<T>(text.c_str());
  const bool overflow = std::isinf(read) && !StartsWithNoCase(body, last, "inf");
  if (overflow || (read == 0 && nonZero)) return {at, std::errc::result_out_of_range};
  value = read;
  return {at, std::errc()};
}

}  // namespace catsalon_compat
