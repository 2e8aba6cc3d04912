/*
 * Draws one progress line that overwrites itself: a bar, the caller's caption, the time elapsed
 * and an estimate of the time left. Frequent calls to show are thinned out by the clock, and
 * breakLine ends the line before other text is written.
 */
#include "cli/text_progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;
}  // namespace

std::string durationText(double seconds) {
  // A left time can be absurdly long, never more than a double's whole seconds.
  const double whole = std::floor(std::clamp(seconds, 0.0, 9.0e15));
  const auto total = static_cast<long long>(whole);
  std::array<char, 40> text{};
  if (total >= 3600) {
    // 3725 seconds give 1:02:05; below an hour, 125 seconds give 2:05.
    std::snprintf(text.data(), text.size(), "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(text.data(), text.size(), "%lld:%02lld", total / 60, total % 60);
  }
  return text.data();
}

std::string progressLineText(double share, const std::string& what, double elapsedSeconds) {
  // Without the clamp a share above 1 would make the count of dashes below wrap around.
  share = std::clamp(share, 0.0, 1.0);
  const auto filled = static_cast<std::size_t>(share * kBarWidth);
  std::string line = "[" + std::string(filled, '#') +
                     std::string(static_cast<std::size_t>(kBarWidth) - filled, '-') + "] " + what +
                     "  " + durationText(elapsedSeconds) + " elapsed";
  if (share > 0.0) {
    // Assumes a steady pace: a quarter done after 10 seconds leaves 10 * 0.75 / 0.25 = 30 seconds.
    line += "  " + durationText(elapsedSeconds * (1.0 - share) / share) + " left";
  }
  return line;
}

TextProgress::TextProgress(std::ostream& err, bool shown) : err_(err), shown_(shown) {}

void TextProgress::show(double share, const std::string& what, bool now) {
  if (!shown_) {
    return;
  }
  const Clock::time_point at = Clock::now();
  if (!now && onLine_ && at - drawnAt_ < kRedrawInterval) {
    return;
  }
  drawnAt_ = at;
  const double elapsed = std::chrono::duration<double>(at - start_).count();
  // The escape sequence erases what a longer earlier line would leave behind.
  err_ << '\r' << progressLineText(share, what, elapsed) << "\x1b[K" << std::flush;
  onLine_ = true;
}

void TextProgress::breakLine() {
  if (onLine_) {
    err_ << '\n';
    onLine_ = false;
  }
}
