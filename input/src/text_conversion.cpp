/*
 * Converts entry text to integers and reals and divides with the floating-point exceptions turned
 * into problems. Text is trimmed, parsed by from_chars and accepted only if nothing is left over;
 * reals must first pass a syntax check of their own. Failures come back as Problems of kind
 * Unconvertible, with the original text quoted in those about numbers.
 */
#include "input/text_conversion.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

// The result is a view into the caller's string and must not outlive it.
std::string_view trimmed(const std::string& text) {
  std::string_view view(text);
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!view.empty() && blank(view.front())) {
    view.remove_prefix(1);
  }
  while (!view.empty() && blank(view.back())) {
    view.remove_suffix(1);
  }
  return view;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Accepts exactly: sign? (digits ("." digits?)? | "." digits) ([eE] sign? digits)?
bool isRealSyntax(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    ++i;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." fails.
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) {
    ++i;
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      ++i;
    }
    std::size_t exponentDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
      ++i;
      ++exponentDigits;
    }
    if (exponentDigits == 0) {
      return false;
    }
  }
  return i == s.size();
}

// Whether a well-formed real text's magnitude lies below 1, judged from the power of ten of its
// leading significant digit once the exponent is applied.
bool belowOne(std::string_view s) {
  // Calling front() relies on isRealSyntax having accepted the text, which rules out an empty one.
  std::size_t i = (s.front() == '-' || s.front() == '+') ? 1 : 0;
  while (i < s.size() && s[i] == '0') {
    ++i;
  }
  // Starts at −1 so that the first digit before the point makes it 0: "123.4" ends with 2, its
  // leading digit standing for hundreds.
  long long power = -1;
  while (i < s.size() && isDigit(s[i])) {
    ++i;
    ++power;
  }
  if (power < 0 && i < s.size() && s[i] == '.') {
    // Each zero after the point moves the leading digit one place down: "0.0012" goes from −1 to
    // −3.
    for (++i; i < s.size() && s[i] == '0'; ++i) {
      --power;
    }
    if (i == s.size() || !isDigit(s[i])) {
      return true;  // all zeros
    }
  }
  const std::size_t e = s.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = s.substr(e + 1);
    const bool negative = digits.front() == '-';
    if (digits.front() == '-' || digits.front() == '+') {
      digits.remove_prefix(1);
    }
    if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc()) {
      // Without this the failed parse would leave the exponent at 0, and the sign of a huge
      // exponent would no longer decide the result.
      exponent = 1'000'000'000;  // beyond any double either way
    }
    exponent = negative ? -exponent : exponent;
  }
  return power + exponent < 0;
}

Problem unconvertible(std::string message) {
  return {Problem::Kind::Unconvertible, std::move(message), {}};
}

// An optional sign and decimal digits in the range of T, blanks around them ignored.
template <class T>
Expected<T> integerOf(const std::string& text) {
  std::string_view s = trimmed(text);
  // from_chars takes a minus sign but no plus, so a plus is removed by hand.
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) {
    s.remove_prefix(1);
  }
  T value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Once the plus is gone, "+-5" would parse as −5; this refuses it, along with empty text and a
  // lone plus.
  const bool signOnly = s.empty() || (plus && s.front() == '-');
  // The end test refuses trailing characters, as in "12a" or "3.0". For the unsigned seed,
  // from_chars itself rejects a minus sign.
  if (signOnly || error != std::errc() || end != s.data() + s.size()) {
    return unconvertible("'" + text + "' は整数ではありません");
  }
  return value;
}

}  // namespace

Expected<int> textToInt(const std::string& text) {
  return integerOf<int>(text);
}

Expected<std::uint32_t> textToSeed(const std::string& text) {
  return integerOf<std::uint32_t>(text);
}

Expected<double> textToReal(const std::string& text) {
  std::string_view s = trimmed(text);
  const auto notReal = [&text] {
    return unconvertible("'" + text + "' は浮動小数点数ではありません");
  };
  // Checked beforehand because from_chars would also accept words such as "inf" and "nan".
  if (!isRealSyntax(s)) {
    return notReal();
  }
  if (s.front() == '+') {
    s.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars reports the same error for numbers too large and too small and leaves the value
  // untouched, so the text has to tell them apart: "1e-400" becomes 0, "1e400" is a problem.
  if (error == std::errc::result_out_of_range && belowOne(s)) {
    return s.front() == '-' ? -0.0 : 0.0;  // too small for a double: it underflows to zero
  }
  // Beyond the range of doubles is no number either.
  if (error != std::errc() || end != s.data() + s.size()) {
    return notReal();
  }
  return value;
}

Expected<double> checkedDivide(double a, double b) {
  // These are the cases whose quotient would be NaN; 0 / 0 must be caught before the plain
  // division by zero below.
  if (std::isnan(a) || std::isnan(b) || (b == 0 && a == 0) || (std::isinf(a) && std::isinf(b))) {
    return unconvertible("浮動小数点数の無効な演算");
  }
  if (b == 0) {
    return unconvertible("0 による浮動小数点数除算");
  }
  const double q = a / b;
  // Only an infinity born of a finite dividend counts as overflow, as in 1e300 / 1e-10. An
  // infinite dividend passes through, and a quotient too small for a double is returned as 0.
  if (std::isinf(q) && !std::isinf(a)) {
    return unconvertible("浮動小数点数のオーバーフロー");
  }
  return q;
}
