// The number texts of the table: any double gives a text, and a finite one reads back within
// the precision it was written with.

#include <string>

#include "fuzz_input.h"
#include "input/text_conversion.h"
#include "results/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const double x = in.anyDouble();
  const int precision = in.whole(1, 17);
  const int decimals = in.whole(0, 10);
  const std::string general = formatGeneral(x, precision);
  const std::string fixed = formatFixed(x, precision, decimals);
  FUZZ_CHECK(!general.empty() && !fixed.empty());
  if (!std::isfinite(x)) {
    FUZZ_CHECK(general == fixed);
    return 0;
  }
  const Expected<double> back = textToReal(general);
  if (back) {
    const double tolerance = std::fabs(x) * std::pow(10.0, 1 - precision);
    FUZZ_CHECK(std::fabs(*back - x) <= tolerance || std::fabs(x) < 1e-300);
  } else {
    // Rounded up beyond the largest double.
    FUZZ_CHECK(std::fabs(x) > 1e307);
  }
  return 0;
}
