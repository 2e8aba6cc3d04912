#pragma once
// Conversions of entered texts to numbers, and the arithmetic on entered values that can fault.
// A failure is a Problem of kind Unconvertible with the message the error display shows.

#include <cstdint>
#include <optional>
#include <string>

#include "input/problem.h"

/// Optional sign and decimal digits within 32 bits; blanks around it are ignored.
Expected<int> textToInt(const std::string& text);

/// A seed of the random source: an integer as textToInt reads it, from 0 to 2³² − 1.
Expected<std::uint32_t> textToSeed(const std::string& text);

/// Optional sign, digits with an optional "." and an optional exponent; blanks around it are
/// ignored. The decimal separator is always ".".
Expected<double> textToReal(const std::string& text);

/// a / b, refused where the hardware would fault: a zero divisor, an invalid operation (0/0,
/// infinities, NaN) or a quotient beyond the range of doubles.
Expected<double> checkedDivide(double a, double b);

/// Converts texts one after another as a form is read: after the first that fails, the rest are
/// not converted (each gives 0) and that first problem stands.
class TextReader {
 public:
  int integer(const std::string& text) { return failed() ? 0 : take(textToInt(text), 0); }
  double real(const std::string& text) { return failed() ? 0.0 : take(textToReal(text), 0.0); }
  /// 1/x, refused where the division faults.
  double reciprocal(double x) { return failed() ? 0.0 : take(checkedDivide(1.0, x), 0.0); }
  /// A value worked out from what was read so far, or its problem.
  double value(const Expected<double>& worked) { return take(worked, 0.0); }

  bool failed() const { return problem_.has_value(); }
  const std::optional<Problem>& problem() const { return problem_; }

 private:
  template <class T>
  T take(const Expected<T>& value, T none) {
    if (failed()) {
      return none;
    }
    if (!value) {
      problem_ = value.problem();
      return none;
    }
    return *value;
  }

  std::optional<Problem> problem_;
};
