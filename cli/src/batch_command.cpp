#include "cli/batch_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "batch/batch_experiment.h"
#include "cli/exit_codes.h"
#include "input/text_conversion.h"

namespace {

using Clock = std::chrono::steady_clock;

// "m:ss", or "h:mm:ss" from an hour on.
std::string duration(Clock::duration span) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  std::array<char, 32> text{};
  if (seconds >= 3600) {
    std::snprintf(text.data(), text.size(), "%lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text.data(), text.size(), "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text.data();
}

// One line on the error stream, redrawn in place: runs done of planned, time elapsed and the
// time left at the pace so far. Redrawn at most ten times a second, so that a batch of short
// runs does not spend its time drawing.
class TextProgressBar : public BatchProgress {
 public:
  TextProgressBar(std::ostream& err, bool shown) : err_(err), shown_(shown) {}

  void setRange(int maximum) override {
    maximum_ = maximum;
    draw();
  }

  void advance() override {
    ++done_;
    if (shown_ && (done_ == maximum_ || Clock::now() - drawnAt_ >= kRedrawInterval)) {
      draw();
    }
  }

  /// Ends the bar's line, so that a notice starts on a line of its own.
  void breakLine() {
    if (onLine_) {
      err_ << '\n';
      onLine_ = false;
    }
  }

  void finish() {
    if (shown_ && onLine_) {
      draw();
    }
    breakLine();
  }

 private:
  static constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
  static constexpr int kWidth = 30;

  void draw() {
    if (!shown_) {
      return;
    }
    drawnAt_ = Clock::now();
    const double share = maximum_ > 0 ? std::min(1.0, static_cast<double>(done_) / maximum_) : 1.0;
    const int filled = static_cast<int>(share * kWidth);
    const Clock::duration elapsed = drawnAt_ - start_;
    std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kWidth - filled), '-') + "] " +
                       std::to_string(done_) + "/" + std::to_string(maximum_) + " runs  " +
                       duration(elapsed) + " elapsed";
    if (done_ > 0 && done_ <= maximum_) {
      const auto left = elapsed * (maximum_ - done_) / done_;
      line += "  " + duration(left) + " left";
    }
    err_ << line << "\x1b[K" << std::flush;
    onLine_ = true;
  }

  std::ostream& err_;
  bool shown_;
  int maximum_ = 0;
  int done_ = 0;
  bool onLine_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point drawnAt_ = start_;
};

// Notices go to the error stream and do not hold the batch; the tables are in the file.
class BatchCliDisplay : public BatchDisplay {
 public:
  BatchCliDisplay(std::ostream& err, TextProgressBar& bar) : err_(err), bar_(bar) {}

  void trialMeasured(const ResultsTable& /*table*/) override {}
  void showNotice(const std::string& text) override {
    bar_.breakLine();
    err_ << text << '\n' << std::flush;
  }

 private:
  std::ostream& err_;
  TextProgressBar& bar_;
};

SweepEntries* namedSweep(const std::string& name, BatchEntries& entries) {
  for (const SweepParameterInfo& info : kSweepParameters) {
    if (name == info.optionName) {
      return &entries.sweep(info.parameter);
    }
  }
  return nullptr;
}

int exitStatus(BatchOutcome outcome) {
  switch (outcome) {
    case BatchOutcome::Done:
      return kExitOk;
    case BatchOutcome::Refused:
      return kExitRefused;
    case BatchOutcome::Stopped:
      return kExitInterrupted;
    case BatchOutcome::WriteFailed:
    case BatchOutcome::OutOfMemory:
      break;
  }
  return kExitBrokenRun;
}

}  // namespace

bool applySweepOption(const std::string& option, BatchEntries& entries) {
  const std::size_t equals = option.find('=');
  if (equals == std::string::npos) {
    return false;
  }
  SweepEntries* sweep = namedSweep(option.substr(0, equals), entries);
  const std::size_t firstColon = option.find(':', equals + 1);
  const std::size_t secondColon =
      firstColon == std::string::npos ? firstColon : option.find(':', firstColon + 1);
  if (sweep == nullptr || secondColon == std::string::npos ||
      option.find(':', secondColon + 1) != std::string::npos) {
    return false;
  }
  sweep->swept = true;
  sweep->from = option.substr(equals + 1, firstColon - equals - 1);
  sweep->to = option.substr(firstColon + 1, secondColon - firstColon - 1);
  sweep->step = option.substr(secondColon + 1);
  return true;
}

int batchCommand(const BatchCommandOptions& options, std::ostream& err) {
  UniformSource random(options.seed ? *options.seed
                                    : static_cast<std::uint32_t>(std::time(nullptr)));
  TextProgressBar bar(err, options.progress);
  BatchCliDisplay display(err, bar);
  try {
    const BatchOutcome outcome = runBatch(options.entries, random, display, bar);
    bar.finish();
    return exitStatus(outcome);
  } catch (const EntryError& error) {
    bar.breakLine();
    err << error.what() << '\n';
    return kExitRefused;
  } catch (const std::runtime_error& error) {  // a broken run, or no cp932 in the C library
    bar.breakLine();
    err << error.what() << '\n';
    return kExitBrokenRun;
  }
}
