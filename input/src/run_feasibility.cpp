/*
 * Judges before a run whether it could finish and fit in memory. checkFeasible estimates the
 * arrivals first and then the longest line, refuses on the first estimate that is too large, and
 * leaves it to its caller to supply the available bytes, which availableMemoryBytes can read from
 * the system.
 */
#include "input/run_feasibility.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// 2^53: beyond it a double no longer counts one by one, and the clock no longer moves.
constexpr double kLargestCount = 9007199254740992.0;

std::string numberText(double x) {
  std::array<char, 32> digits{};
  // Six significant digits turn 2^53 into 9.0072e+15, the form in which the refusal below quotes
  // the limit.
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), x, std::chars_format::general, 6)
          .ptr;
  return std::string(digits.data(), end);
}

}  // namespace

double expectedArrivals(const RunParameters& p) {
  return p.endTime / p.meanInterarrivalTime;
}

double expectedPeakLine(const RunParameters& p) {
  if (!p.capacity.isUnbounded()) {
    return 0.0;
  }
  // Arrivals per unit time less what all windows can serve when busy. With mean times 0.5 between
  // arrivals and 1 for service at one window, the line grows by 2 − 1 = 1, so T = 1000 leaves
  // about 1000 waiting.
  const double growth = 1.0 / p.meanInterarrivalTime - p.windowCount / p.meanServiceTime;
  return growth > 0 ? growth * p.endTime : 0.0;
}

std::optional<Problem> checkFeasible(const RunParameters& parameters,
                                     std::uint64_t availableBytes) {
  const double arrivals = expectedArrivals(parameters);
  // Written as a negation so that a NaN estimate is refused too.
  if (!(arrivals <= kLargestCount)) {
    return refusal("来客数の見込み λT=" + numberText(arrivals) +
                   " が多すぎて終わりません。λT≦9.0072e+15 にしてください");
  }
  const double line = expectedPeakLine(parameters);
  const double bytes = line * kBytesPerWaitingCustomer;
  if (bytes > static_cast<double>(availableBytes)) {
    return refusal("待ち行列の見込み " + numberText(line) + " 人（" + numberText(bytes) +
                   " バイト）がメモリ（" + numberText(static_cast<double>(availableBytes)) +
                   " バイト）に収まりません");
  }
  return std::nullopt;
}

std::uint64_t availableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);) {
    std::istringstream fields(line);
    std::string key;
    std::uint64_t kibibytes = 0;
    // The key is read up to the blank and so keeps its colon. Lines without a number after the key
    // fail the extraction and are passed over.
    if (fields >> key >> kibibytes && key == "MemAvailable:") {
      return kibibytes * 1024;
    }
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // If the page counts are unknown as well, the largest value keeps the memory check from refusing
  // any ordinary estimate.
  return pages > 0 && pageSize > 0
             ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
             : UINT64_MAX;
}
