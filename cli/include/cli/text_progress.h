#pragma once
// A progress line on the error stream, redrawn in place at most ten times a second:
// "[#####-----] what  m:ss elapsed  m:ss left".

#include <chrono>
#include <iosfwd>
#include <string>

/// "m:ss", or "h:mm:ss" from an hour on.
std::string durationText(double seconds);

/// The line for a share done (0…1) after `elapsedSeconds`; the time left is the pace so far
/// carried to the end, shown once something is done.
std::string progressLineText(double share, const std::string& what, double elapsedSeconds);

class TextProgress {
 public:
  /// `shown` false draws nothing.
  TextProgress(std::ostream& err, bool shown);

  /// Redraws the line when a tenth of a second has passed since the last time, or `now`.
  void show(double share, const std::string& what, bool now = false);
  /// Ends the line, so that a notice starts on a line of its own.
  void breakLine();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& err_;
  bool shown_;
  bool onLine_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point drawnAt_{};
};
