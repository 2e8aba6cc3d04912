#include "input/text_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string intFailure(const std::string& text) {
  try {
    textToInt(text);
  } catch (const EntryError& e) {
    return e.what();
  }
  return "converted";
}

std::string realFailure(const std::string& text) {
  try {
    textToReal(text);
  } catch (const EntryError& e) {
    return e.what();
  }
  return "converted";
}

TEST(TextConversion, Integers) {
  const struct {
    const char* text;
    int value;
  } good[] = {{"1", 1},
              {" 12 ", 12},
              {"+5", 5},
              {"-3", -3},
              {"2147483647", 2147483647},
              {"-2147483648", -2147483647 - 1},
              {"007", 7}};
  for (const auto& c : good) {
    EXPECT_EQ(textToInt(c.text), c.value) << c.text;
  }
  for (const char* bad : {"", "  ", "abc", "2.5", "1/4", "2147483648", "+-1", "+", "1e3", "4 4"}) {
    EXPECT_EQ(intFailure(bad), "'" + std::string(bad) + "' は整数ではありません") << bad;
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
    EXPECT_EQ(textToReal(c.text), c.value) << c.text;
  }
  for (const char* bad :
       {"", "abc", ".", "1e", "1,5", "0x10", "inf", "nan", "1e400", "1/4", "--1", "1.2.3", "e5"}) {
    EXPECT_EQ(realFailure(bad), "'" + std::string(bad) + "' は浮動小数点数ではありません") << bad;
  }
}

TEST(TextConversion, CheckedDivisionFaultsLikeTheHardware) {
  EXPECT_EQ(checkedDivide(1.0, 4.0), 0.25);
  const struct {
    double a, b;
    const char* message;
  } faults[] = {{1.0, 0.0, "0 による浮動小数点数除算"},
                {0.0, 0.0, "浮動小数点数の無効な演算"},
                {NAN, 1.0, "浮動小数点数の無効な演算"},
                {1e308, 1e-10, "浮動小数点数のオーバーフロー"}};
  for (const auto& f : faults) {
    try {
      checkedDivide(f.a, f.b);
      ADD_FAILURE() << f.a << " / " << f.b << " did not fault";
    } catch (const EntryError& e) {
      EXPECT_STREQ(e.what(), f.message);
    }
  }
}

}  // namespace
