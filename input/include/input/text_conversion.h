#pragma once
// Conversions of entered texts to numbers, and the arithmetic on entered values that can fault.
// Each failure raises EntryError with the message the error display shows.

#include <cstdint>
#include <stdexcept>
#include <string>

/// A text that is not a number of the required kind, or a real-arithmetic fault on entered
/// values (division by zero, overflow, invalid operation).
class EntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A text that is not a number of the required kind.
class ConversionError : public EntryError {
 public:
  using EntryError::EntryError;
};

/// Real arithmetic on entered values that faults.
class ArithmeticError : public EntryError {
 public:
  using EntryError::EntryError;
};

/// Optional sign and decimal digits within 32 bits; blanks around it are ignored.
int textToInt(const std::string& text);

/// A seed of the random source: an integer as textToInt reads it, from 0 to 2³² − 1.
std::uint32_t textToSeed(const std::string& text);

/// Optional sign, digits with an optional "." and an optional exponent; blanks around it are
/// ignored. The decimal separator is always ".".
double textToReal(const std::string& text);

/// a / b, raising EntryError where the hardware would fault: a zero divisor, an invalid
/// operation (0/0, infinities, NaN) or a quotient beyond the range of doubles.
double checkedDivide(double a, double b);
