#include "results/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The exact decimal expansion of any finite double has at most 767 significant digits, so
// asking for that many reproduces the value digit for digit; rounding half-up on the exact
// value is then plain digit work, free of the round-half-even that the library applies.
constexpr int kExactSignificantDigits = 767;

// A non-negative value 0.d1d2d3… × 10^exponent. Trailing zeros are never kept, so zero is
// the empty digit string, and zero always has exponent 0.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Digits and exponent of `magnitude` written with `significant` digits, correctly rounded.
// `magnitude` must be finite and above zero.
Decimal scientificDigits(double magnitude, int significant) {
  // "d.ddd…e±XX": mantissa, point, "e", exponent sign and at most three digits.
  std::array<char, kExactSignificantDigits + 16> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
  (void)ec;  // The buffer holds the longest possible text.

  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t e_pos = text.find('e');
  Decimal value;
  value.digits.reserve(e_pos);
  for (const char c : text.substr(0, e_pos)) {
    if (c != '.') {
      value.digits.push_back(c);
    }
  }
  std::string_view exponent_text = text.substr(e_pos + 1);
  const bool negative_exponent = exponent_text.front() == '-';
  exponent_text.remove_prefix(1);
  int scientific_exponent = 0;
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(),
                  scientific_exponent);
  // d.ddd × 10^k is 0.dddd × 10^(k+1).
  value.exponent = (negative_exponent ? -scientific_exponent : scientific_exponent) + 1;
  return value;
}

void dropTrailingZeros(Decimal& value) {
  value.digits.erase(value.digits.find_last_not_of('0') + 1);
}

// The exact expansion of `magnitude` (finite, not negative): every double has at most 767
// significant decimal digits.
Decimal exactDecimalSlow(double magnitude) {
  if (magnitude == 0.0) {
    return {};
  }
  Decimal value = scientificDigits(magnitude, kExactSignificantDigits);
  dropTrailingZeros(value);
  return value;
}

// Digits 1..kept+1 of the 17-digit rounding equal the exact ones unless a carry ran through
// all digits after kept+1 (they are then all zeros); only then is the exact expansion needed.
Decimal exactDecimal(double magnitude, int kept) {
  if (magnitude == 0.0 || kept < 0 || kept + 2 >= 17) {
    return exactDecimalSlow(magnitude);
  }
  Decimal value = scientificDigits(magnitude, 17);
  const auto k = static_cast<std::size_t>(kept);
  // A whole number below 10^17 has no digits beyond these 17, so its zeros are its own.
  const bool wholeNumber = magnitude < 1e17 && magnitude == std::floor(magnitude);
  if (!wholeNumber && value.digits.find_first_not_of('0', k + 1) == std::string::npos) {
    return exactDecimalSlow(magnitude);
  }
  dropTrailingZeros(value);
  return value;
}

// Keeps `count` significant digits; a following digit of 5 or more rounds up, and a carry
// out of the first digit raises the exponent. A negative count leaves nothing, i.e. zero.
void roundHalfUp(Decimal& value, int count) {
  if (count < 0) {
    value = {};
    return;
  }
  const auto kept = static_cast<std::size_t>(count);
  if (value.digits.size() <= kept) {
    return;
  }
  const bool round_up = value.digits[kept] >= '5';
  value.digits.resize(kept);
  if (round_up) {
    // Nines that carry become zeros, which are trailing and therefore dropped.
    while (!value.digits.empty() && value.digits.back() == '9') {
      value.digits.pop_back();
    }
    if (value.digits.empty()) {
      value.digits = "1";
      ++value.exponent;
    } else {
      ++value.digits.back();
    }
  }
  value.digits.erase(value.digits.find_last_not_of('0') + 1);
  if (value.digits.empty()) {
    value.exponent = 0;
  }
}

// Returns the text for infinity and not-a-number, or an empty string for a finite value.
std::string nonFiniteText(double x) {
  if (std::isnan(x)) {
    return "NAN";
  }
  if (std::isinf(x)) {
    return x < 0 ? "-INF" : "INF";
  }
  return {};
}

// A value that rounded to zero is written without a minus, like zero itself.
std::string signText(double x, const Decimal& rounded) {
  return x < 0 && !rounded.digits.empty() ? "-" : "";
}

// The first `count` digits, with zeros where the digits run out.
std::string leadingDigits(const std::string& digits, int count) {
  std::string text = digits.substr(0, std::min(digits.size(), static_cast<std::size_t>(count)));
  text.resize(static_cast<std::size_t>(count), '0');
  return text;
}

// The digits after the first `count` ones; empty when none remain.
std::string digitsAfter(const std::string& digits, int count) {
  const auto skipped = static_cast<std::size_t>(std::max(count, 0));
  return skipped < digits.size() ? digits.substr(skipped) : std::string();
}

std::string exponentForm(const std::string& sign, const Decimal& rounded) {
  std::string text = sign + rounded.digits.front();
  if (rounded.digits.size() > 1) {
    text += '.';
    text += rounded.digits.substr(1);
  }
  return text + 'E' + std::to_string(rounded.exponent - 1);
}

}  // namespace

std::string formatFixed(double x, int precision, int decimals) {
  if (std::string text = nonFiniteText(x); !text.empty()) {
    return text;
  }
  decimals = std::max(decimals, 0);
  // The exponent is known before the digits: that of the 17-digit form, ±1 for rounding.
  int e_guess = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 2;
  Decimal rounded = exactDecimal(std::fabs(x), std::min(precision, e_guess + decimals));
  roundHalfUp(rounded, std::min(precision, rounded.exponent + decimals));
  if (rounded.exponent > precision) {
    return formatGeneral(x, precision);
  }

  const int e = rounded.exponent;
  std::string text = signText(x, rounded);
  text += e > 0 ? leadingDigits(rounded.digits, e) : "0";
  if (decimals > 0) {
    std::string fraction(static_cast<std::size_t>(std::max(-e, 0)), '0');
    fraction += digitsAfter(rounded.digits, e);
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    text += '.';
    text += fraction;
  }
  return text;
}

std::string formatGeneral(double x, int precision) {
  if (std::string text = nonFiniteText(x); !text.empty()) {
    return text;
  }
  Decimal rounded = exactDecimal(std::fabs(x), precision);
  roundHalfUp(rounded, precision);

  const int e = rounded.exponent;
  const std::string sign = signText(x, rounded);
  if (!rounded.digits.empty() && (e > precision || e < -3)) {
    return exponentForm(sign, rounded);
  }
  if (e > 0) {
    std::string text = sign + leadingDigits(rounded.digits, e);
    if (const std::string rest = digitsAfter(rounded.digits, e); !rest.empty()) {
      text += '.';
      text += rest;
    }
    return text;
  }
  std::string text = sign + "0";
  if (!rounded.digits.empty()) {
    text += '.';
    text += std::string(static_cast<std::size_t>(-e), '0');
    text += rounded.digits;
  }
  return text;
}
