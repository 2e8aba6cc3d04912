// Entered texts: every text converts or fails with the program's message, never worse, and a
// converted number reads back as itself.

#include <string>

#include "fuzz_input.h"
#include "input/text_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::string text = in.rest();
  try {
    const int value = textToInt(text);
    FUZZ_CHECK(textToInt(std::to_string(value)) == value);
  } catch (const ConversionError&) {
  }
  try {
    const double value = textToReal(text);
    FUZZ_CHECK(std::isfinite(value));
    try {
      const double quotient = checkedDivide(1.0, value);
      FUZZ_CHECK(std::isfinite(quotient));
    } catch (const ArithmeticError&) {
    }
  } catch (const ConversionError&) {
  }
  try {
    textToSeed(text);
  } catch (const ConversionError&) {
  }
  return 0;
}
