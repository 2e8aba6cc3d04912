#pragma once
// The summary file a batch writes beside its result file: UTF-8 CSV (RFC 4180) with LF line
// ends, a header row, then one row per setting and quantity:
//
//   r,lambda,k,mu,Min,Max,s,N,T,service,quantity,trials,mean,sd,half_width,theory,method,
//   verdict,first_run,last_run
//
// Rates are rates; Min and Max are empty unless the service is uniform; N is "inf" for an
// unbounded line; service is exponential, erlang, uniform or constant. Numbers are the
// shortest texts that read back to the same double; an absent value is an empty field.

#include <string>
#include <vector>

#include "batch/replacing_file.h"
#include "batch/setting_summary.h"
#include "input/problem.h"

/// The file name a summary gets when none is chosen: the result file's, with this added.
inline constexpr const char* kSummarySuffix = ".summary.csv";

/// The header row, with its line end.
std::string summaryHeaderRow();
/// The rows of one setting, each with its line end.
std::string summaryRows(const SettingSummary& summary);

class SummaryFile {
 public:
  ReplacingFile::Opened open(const std::string& fileName);
  void write(const SettingSummary& summary) { file_.write(summaryRows(summary)); }
  bool good() const { return file_.good(); }
  /// Puts the file in place; false when a write failed.
  bool close() { return file_.commit(); }
  /// Leaves an existing file as it was.
  void abandon() { file_.abandon(); }

 private:
  ReplacingFile file_;
};

/// What a summary file read back holds: its settings in file order, each with its quantities.
using SummaryReading = Expected<std::vector<SettingSummary>>;

/// Reads a summary file; one that cannot be opened or read is Unreadable.
SummaryReading readSummaryFile(const std::string& fileName);
/// The same, from the file's text.
SummaryReading parseSummary(const std::string& text);
