// Entered texts: every text converts or fails with the program's message, never worse, and a
// converted number reads back as itself.

#include <cmath>
#include <string>

#include "fuzz_input.h"
#include "input/text_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::string text = in.rest();
  const auto failedAsText = [](const auto& converted) {
    return !converted && converted.problem().kind == Problem::Kind::Unconvertible &&
           !converted.problem().message.empty();
  };
  const Expected<int> integer = textToInt(text);
  FUZZ_CHECK(failedAsText(integer) || textToInt(std::to_string(*integer)).value() == *integer);
  const Expected<double> real = textToReal(text);
  FUZZ_CHECK(failedAsText(real) || std::isfinite(*real));
  if (real) {
    const Expected<double> quotient = checkedDivide(1.0, *real);
    FUZZ_CHECK(failedAsText(quotient) || std::isfinite(*quotient));
  }
  const Expected<std::uint32_t> seed = textToSeed(text);
  FUZZ_CHECK(seed || failedAsText(seed));
  return 0;
}
