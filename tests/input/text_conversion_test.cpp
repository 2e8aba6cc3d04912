/*
 * Checks the conversion of form texts to numbers, and a division that reports its faults as
 * problems instead of yielding infinity or NaN. The single functions return an Expected, which
 * holds the value or an Unconvertible problem with its message. TextReader strings such steps
 * together: it returns plain numbers and keeps the first problem for the caller to look at
 * afterwards.
 */
#include "input/text_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Gives the message of a failed conversion; a success yields the word "converted", so a wrongly
// accepted text shows up as a plain mismatch.
template <class T>
std::string failure(const Expected<T>& converted) {
  if (converted) {
    return "converted";
  }
  EXPECT_EQ(converted.problem().kind, Problem::Kind::Unconvertible);
  return converted.problem().message;
}

TEST(TextConversion, Integers) {
  const struct {
    const char* text;
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    int value;
  } good[] = {{"1", 1},
              {" 12 ", 12},
              {"+5", 5},
              {"-3", -3},
              {"2147483647", 2147483647},
              {"-2147483648", -2147483647 - 1},
              {"007", 7}};
  for (const auto& c : good) {
    EXPECT_EQ(textToInt(c.text).value(), c.value) << c.text;
  }
  // The whole text must be one decimal integer within int: 2147483648 is one too many, and "1e3"
  // fails although it reads as a real.
  for (const char* bad : {"", "  ", "abc", "2.5", "1/4", "2147483648", "+-1", "+", "1e3", "4 4"}) {
    EXPECT_EQ(failure(textToInt(bad)), "'" + std::string(bad) + "' は整数ではありません") << bad;
  }
}

TEST(TextConversion, Reals) {
  const struct {
    const char* text;
    double value;
  } good[] = {{"0.80", 0.8}, {" 4 ", 4.0},    {".5", 0.5},
              {"5.", 5.0},   {"1e3", 1000.0}, {"-2.5E-2", -0.025},
              {"+7", 7.0},   {"1e-400", 0.0}, {"0.0000e999", 0.0}};
  for (const auto& c : good) {
    EXPECT_EQ(textToReal(c.text).value(), c.value) << c.text;
  }
  // Too large and too small differ: "1e400" is refused, while "1e-400" above becomes 0.
  // Hexadecimal, "inf" and "nan", which strtod would take, are refused as well.
  for (const char* bad :
       {"", "abc", ".", "1e", "1,5", "0x10", "inf", "nan", "1e400", "1/4", "--1", "1.2.3", "e5"}) {
    EXPECT_EQ(failure(textToReal(bad)), "'" + std::string(bad) + "' は浮動小数点数ではありません")
        << bad;
  }
}

// The last fault has finite operands: 1e308/1e-10 would be 1e318, beyond the largest double of
// about 1.8e308.
TEST(TextConversion, CheckedDivisionFaultsLikeTheHardware) {
  EXPECT_EQ(checkedDivide(1.0, 4.0).value(), 0.25);
  const struct {
    double a, b;
    const char* message;
  } faults[] = {{1.0, 0.0, "0 による浮動小数点数除算"},
                {0.0, 0.0, "浮動小数点数の無効な演算"},
                {NAN, 1.0, "浮動小数点数の無効な演算"},
                {1e308, 1e-10, "浮動小数点数のオーバーフロー"}};
  for (const auto& f : faults) {
    EXPECT_EQ(failure(checkedDivide(f.a, f.b)), f.message) << f.a << " / " << f.b;
  }
}

// A form's texts read in order: after the first that fails, none is converted and that first
// problem stands.
TEST(TextConversion, AReaderKeepsTheFirstProblem) {
  // After "x" fails, the calls return 0, which is no real value; a caller must ask failed() before
  // using what it read. Neither "y" nor the reciprocal of 0 replaces the first message.
  TextReader read;
  EXPECT_EQ(read.integer("3"), 3);
  EXPECT_EQ(read.real("x"), 0.0);
  EXPECT_EQ(read.integer("y"), 0);
  EXPECT_EQ(read.reciprocal(0.0), 0.0);
  ASSERT_TRUE(read.failed());
  EXPECT_EQ(read.problem()->message, "'x' は浮動小数点数ではありません");
}

}  // namespace
