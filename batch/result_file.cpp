/*
 * Collects the text of a batch's result file in pending_ and writes it to disk in large blocks.
 * Captions and table cells go through encoder_, while numbers are appended as plain digits. A
 * setting's header comes first, then one line per trial, and the buffer is tested for size only
 * after such a block is complete. good_ carries the first failure through to Close.
 */
#include "batch/result_file.h"

#include <array>
#include <charconv>

#include "results/results_table.h"

namespace {

// Bytes collected before they are handed to the file in one write.
constexpr std::size_t kWriteSize = 1 << 16;

}  // namespace

ResultFile::ResultFile() {
  // The word that starts each trial line is encoded once here, so TrialItem only appends its
  // bytes.
  encoder_.Append("試行 ", trialWord_);
  // The size is tested only after whole lines, so the buffer can pass kWriteSize before it is
  // written; the second half leaves room for that.
  pending_.reserve(2 * kWriteSize);
}

ResultFile::~ResultFile() {
  Close();
}

bool ResultFile::Open(const std::string& fileName) {
  Close();
  pending_.clear();
  file_.reset(std::fopen(fileName.c_str(), "wb"));
  good_ = file_ != nullptr;
  return good_;
}

bool ResultFile::Close() {
  if (!file_) {
    return good_;
  }
  WriteOut();
  // release() gives up the handle first, so it is closed only once. fclose flushes what stdio
  // still holds, so its failure counts as a failed write.
  const bool closed = std::fclose(file_.release()) == 0;
  good_ = good_ && closed;
  return good_;
}

void ResultFile::WriteSettingHeader(const SettingLine& setting, const ResultsTable& table) {
  EndLine();
  EndLine();

  Text("s=");
  Number(setting.windowCount);
  EndItem();
  Text("N=");
  if (setting.capacity == -1) {
    Text("∞");
  } else {
    Number(setting.capacity);
  }
  EndItem();
  Text("μ=");
  Rate(setting.serviceRate);
  EndItem();
  Text("λ=");
  Rate(setting.arrivalRate);
  EndItem();
  Text("r=");
  Number(setting.arrivalOrder);
  EndItem();
  Text("k=");
  Number(setting.serviceOrder);
  EndItem();
  if (setting.uniform) {
    Text("Min=");
    Rate(setting.minRate);
    EndItem();
    Text("Max=");
    Rate(setting.maxRate);
    EndItem();
  }
  EndLine();

  for (int row = 0; row < table.RowCount(); ++row) {
    Text(table.Cell(0, row));
    EndItem();
  }
  EndLine();

  for (int row = 0; row < table.RowCount(); ++row) {
    if (const std::string& theory = table.Cell(2, row); !theory.empty()) {
      Text("(");
      Text(theory);
      Text(")");
    }
    // The item ends even when there is no theory, which keeps later columns under their captions.
    EndItem();
  }
  EndLine();
  EndLine();
  WriteOutIfFull();
}

void ResultFile::WriteTrialLine(int trialNumber, const ResultsTable& table) {
  TrialItem(trialNumber);
  for (int row = 1; row < table.RowCount(); ++row) {
    Text(table.Cell(1, row));
    EndItem();
  }
  EndLine();
  WriteOutIfFull();
}

void ResultFile::WriteEmptyTrialLine(int trialNumber, int rowCount) {
  TrialItem(trialNumber);
  for (int row = 1; row < rowCount; ++row) {
    EndItem();
  }
  EndLine();
  WriteOutIfFull();
}

void ResultFile::Text(std::string_view utf8) {
  encoder_.Append(utf8, pending_);
}

void ResultFile::Number(int value) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  pending_.append(digits.data(), end);
}

// The "%g" form with 6 significant digits, always with "." as the decimal point.
void ResultFile::Rate(double value) {
  // Six digits hide the widening of a swept rate: 0.10000000149 is written as 0.1.
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                 std::chars_format::general, 6)
                       .ptr;
  pending_.append(digits.data(), end);
}

void ResultFile::TrialItem(int trialNumber) {
  pending_ += trialWord_;
  Number(trialNumber);
  EndItem();
}

void ResultFile::WriteOutIfFull() {
  if (pending_.size() >= kWriteSize) {
    WriteOut();
  }
}

void ResultFile::WriteOut() {
  if (file_ && good_ && !pending_.empty()) {
    good_ = std::fwrite(pending_.data(), 1, pending_.size(), file_.get()) == pending_.size();
  }
  // The buffer is emptied after a failure too, so it cannot grow while trials continue.
  pending_.clear();
}
