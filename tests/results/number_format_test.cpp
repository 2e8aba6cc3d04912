/*
 * Checks the text that formatFixed and formatGeneral give for a double, row by row from tables of
 * literal values. formatFixed takes a limit on significant digits and a number of decimals,
 * formatGeneral the digit limit alone, and a value whose integer part outgrows that limit leaves
 * formatFixed in formatGeneral's exponent form. Each test hands its table to ExpectFixed or
 * ExpectGeneral, which compare whole strings, so padding zeros, signs and exponent spelling all
 * count. The last test changes the process-wide C locale and must put it back for the tests that
 * run after it.
 */
#include "results/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <span>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// precision caps the significant digits and decimals sets the places after the point; whichever
// runs out first decides where the value is rounded.
struct FixedCase {
  double x;
  int precision;
  int decimals;
  const char* text;
};

struct GeneralCase {
  double x;
  int precision;
  const char* text;
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed inputs
// identify the row, since the line reported is the same for all.
void ExpectFixed(std::span<const FixedCase> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.x, c.precision, c.decimals), c.text)
        << "x=" << c.x << " precision=" << c.precision << " decimals=" << c.decimals;
  }
}

void ExpectGeneral(std::span<const GeneralCase> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(formatGeneral(c.x, c.precision), c.text)
        << "x=" << c.x << " precision=" << c.precision;
  }
}

TEST(FormatFixed, DocumentedExamples) {
  // 123.456789 shows both limits at work: six digits give 123.457, and a zero fills the fourth
  // decimal. 1234.5 has four integer digits against a precision of three, hence the exponent.
  const FixedCase cases[] = {
      {0.8, 6, 3, "0.800"},      {4.0, 3, 3, "4.000"},         {1 / 0.8, 6, 3, "1.250"},
      {0.5, 6, 4, "0.5000"},     {12.345678, 6, 4, "12.3457"}, {123.456789, 6, 4, "123.4570"},
      {0.00004, 6, 4, "0.0000"}, {1234.5, 3, 3, "1.23E3"},     {0.0, 6, 4, "0.0000"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixed, PrecisionLimitsDigitsAndZerosFillTheDecimals) {
  // Leading zeros are not significant digits: 0.000123456789 keeps 123 at precision 3 and is then
  // filled to eight decimals. For 0.0123456789 the four decimals end first, leaving only three of
  // the six digits allowed.
  const FixedCase cases[] = {
      {1234.56789, 6, 4, "1234.5700"},
      {123456.789, 6, 4, "123457.0000"},
      {0.000123456789, 3, 8, "0.00012300"},
      {0.0123456789, 6, 4, "0.0123"},
      {123.456, 6, 0, "123"},
      {0.4, 6, 0, "0"},
  };
  ExpectFixed(cases);
}

// Binary ties that printf would round to even, and decimal-looking ties whose exact binary
// value lies just below the half and so must round down.
TEST(FormatFixed, RoundsTheExactValueHalfUp) {
  // 0.125, 0.625, 2.5 and 0.5 are exact in binary, so they are true ties and go up. 2.675 and
  // 1.005 are stored slightly below what is written, and nextafter makes the same situation by the
  // smallest possible step.
  const FixedCase cases[] = {
      {0.125, 6, 2, "0.13"},
      {0.625, 6, 2, "0.63"},
      {2.5, 6, 0, "3"},
      {0.5, 6, 0, "1"},
      {2.675, 6, 2, "2.67"},
      {1.005, 6, 2, "1.00"},
      {std::nextafter(0.125, 0.0), 6, 2, "0.12"},
      {0.00095, 6, 4, "0.0009"},  // 17 rounded digits would show an exact half.
  };
  ExpectFixed(cases);
}

TEST(FormatFixed, CarryAddsALeadingDigit) {
  const FixedCase cases[] = {
      {9.99996, 6, 4, "10.0000"},
      {0.99996, 6, 4, "1.0000"},
      {99.96, 3, 1, "100.0"},
  };
  ExpectFixed(cases);
}

// With no significant digit left to keep, the first digit alone decides between zero and one
// unit of the last decimal.
TEST(FormatFixed, ValueBelowTheLastDecimalRoundsToZeroOrOneUnit) {
  // The digit just after the last decimal decides: 0.00006 has a 6 in the fifth place and gives
  // one unit, while 0.000006 has a 0 there and gives zero, although its first digit is also 6.
  const FixedCase cases[] = {
      {0.00006, 6, 4, "0.0001"},  {0.00005, 6, 4, "0.0001"}, {0.000049, 6, 4, "0.0000"},
      {0.000006, 6, 4, "0.0000"}, {0.6, 6, 0, "1"},          {1e-300, 6, 4, "0.0000"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixed, IntegerPartLongerThanPrecisionFallsBackToGeneral) {
  const FixedCase cases[] = {
      {123456.0, 6, 4, "123456.0000"},  // As many integer digits as the precision still fits.
      {1234567.0, 6, 4, "1.23457E6"},
      {999999.6, 6, 4, "1E6"},  // Only the carry makes the integer part too long.
      {-1234567.0, 6, 4, "-1.23457E6"},
      {1e300, 6, 4, "1E300"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixed, NegativeValuesAndZeroResultsWithoutMinus) {
  // Rounding works on the magnitude, so -0.125 becomes -0.13, away from zero. The minus depends on
  // the rounded digits: -0.00006 keeps it, -0.00004 ends as all zeros and loses it.
  const FixedCase cases[] = {
      {-0.8, 6, 3, "-0.800"},      {-12.345678, 6, 4, "-12.3457"}, {-0.125, 6, 2, "-0.13"},
      {-0.99996, 6, 4, "-1.0000"}, {-0.00006, 6, 4, "-0.0001"},    {-0.00004, 6, 4, "0.0000"},
      {-0.4, 6, 0, "0"},           {-0.0, 6, 4, "0.0000"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixed, InfinityAndNotANumber) {
  // Precision and decimals have no effect here, and a NaN prints without a sign even when negated.
  const FixedCase cases[] = {
      {kInf, 6, 4, "INF"},
      {-kInf, 6, 4, "-INF"},
      {kNan, 6, 4, "NAN"},
      {-kNan, 6, 4, "NAN"},
  };
  ExpectFixed(cases);
}

TEST(FormatGeneral, DocumentedExamples) {
  // Trailing zeros are dropped, unlike in the fixed form. 0.0001 is still written out, smaller
  // values take an exponent, and that exponent has neither a plus sign nor leading zeros.
  const GeneralCase cases[] = {
      {7.0, 6, "7"},
      {100.0, 6, "100"},
      {2.5, 6, "2.5"},
      {0.333333333, 6, "0.333333"},
      {0.0001, 6, "0.0001"},
      {0.00001234, 6, "1.234E-5"},
      {1234567.0, 6, "1.23457E6"},
      {0.0, 6, "0"},
  };
  ExpectGeneral(cases);
}

TEST(FormatGeneral, RoundsTheExactValueHalfUp) {
  // 0.15 is stored just below the half and 0.45 just above it, so at one digit they go opposite
  // ways.
  const GeneralCase cases[] = {
      {2.5, 1, "3"},
      {0.125, 2, "0.13"},
      {1234.5, 4, "1235"},
      {0.15, 1, "0.1"},
      {0.45, 1, "0.5"},
      {99999.95, 6, "99999.9"},
      {std::nextafter(2.5, 0.0), 1, "2"},
      {1.5e-11, 1, "1E-11"},  // 17 rounded digits would show an exact half.
  };
  ExpectGeneral(cases);
}

TEST(FormatGeneral, CarryCanChangeBetweenFixedAndExponentForm) {
  // The form must be chosen after rounding: 999999.5 becomes 1000000, one digit too many for
  // precision 6, and 0.000099999996 is carried up to 0.0001, which needs no exponent.
  const GeneralCase cases[] = {
      {9.9999996, 6, "10"},
      {999999.5, 6, "1E6"},
      {0.000099999996, 6, "0.0001"},
      {1e23, 6, "1E23"},  // Stored as 99999999999999991611392.
  };
  ExpectGeneral(cases);
}

TEST(FormatGeneral, ExponentFormAtBothEnds) {
  const GeneralCase cases[] = {
      {123456.0, 6, "123456"},     {1000000.0, 6, "1E6"},
      {0.00009, 6, "9E-5"},        {1e-300, 6, "1E-300"},
      {5e-324, 6, "4.94066E-324"}, {std::numeric_limits<double>::max(), 6, "1.79769E308"},
      {1234.5, 3, "1.23E3"},
  };
  ExpectGeneral(cases);
}

TEST(FormatGeneral, NegativeValuesInfinityAndNotANumber) {
  const GeneralCase cases[] = {
      {-2.5, 6, "-2.5"},
      {-0.00001234, 6, "-1.234E-5"},
      {-1234567.0, 6, "-1.23457E6"},
      {-0.0, 6, "0"},
      {kInf, 6, "INF"},
      {-kInf, 6, "-INF"},
      {kNan, 6, "NAN"},
  };
  ExpectGeneral(cases);
}

// The texts go to the result file, whose readers expect a point whatever the user's settings.
TEST(NumberFormat, DecimalPointDoesNotFollowTheCLocale) {
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  bool found = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      found = true;
      break;
    }
  }
  if (!found) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  const std::string fixed = formatFixed(1234.5, 6, 2);
  const std::string general = formatGeneral(0.00001234, 6);
  // Restored before the checks, so that their outcome cannot leave a foreign locale behind; both
  // texts were already made under the comma locale.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(fixed, "1234.50");
  EXPECT_EQ(general, "1.234E-5");
}

}  // namespace
