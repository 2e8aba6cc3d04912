#pragma once
// The two number texts of the window, the table and the result file. Locale-independent,
// decimal separator "."; a following digit of 5 or more rounds up.

#include <string>

/// Fixed-point text with `decimals` decimals and at most `precision` significant digits;
/// falls back to formatGeneral when the integer part has more than `precision` digits.
std::string formatFixed(double x, int precision, int decimals);

/// Shortest text with at most `precision` significant digits; E form outside 1E-4 … 10^p.
std::string formatGeneral(double x, int precision);
