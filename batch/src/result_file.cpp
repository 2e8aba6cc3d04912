#include "batch/result_file.h"

#include <array>
#include <charconv>

#include "results/results_table.h"

namespace {

// Bytes collected before they are handed to the file in one write.
constexpr std::size_t kWriteSize = 1 << 16;

}  // namespace

ResultFile::ResultFile() {
  encoder_.append("試行 ", trialWord_);
  pending_.reserve(2 * kWriteSize);
}

ResultFile::~ResultFile() {
  close();
}

ReplacingFile::Opened ResultFile::open(const std::string& fileName) {
  close();
  pending_.clear();
  return file_.open(fileName);
}

void ResultFile::abandon() {
  pending_.clear();
  file_.abandon();
}

bool ResultFile::close() {
  if (!file_.isOpen()) {
    return file_.good();
  }
  writeOut();
  return file_.commit();
}

void ResultFile::writeSettingHeader(const SettingLine& setting, const ResultsTable& table) {
  endLine();
  endLine();

  text("s=");
  number(setting.windowCount);
  endItem();
  text("N=");
  if (setting.capacity == -1) {
    text("∞");
  } else {
    number(setting.capacity);
  }
  endItem();
  text("μ=");
  rate(setting.serviceRate);
  endItem();
  text("λ=");
  rate(setting.arrivalRate);
  endItem();
  text("r=");
  number(setting.arrivalOrder);
  endItem();
  text("k=");
  number(setting.serviceOrder);
  endItem();
  if (setting.uniform) {
    text("Min=");
    rate(setting.minRate);
    endItem();
    text("Max=");
    rate(setting.maxRate);
    endItem();
  }
  endLine();

  for (int row = 0; row < table.rowCount(); ++row) {
    text(table.cell(0, row));
    endItem();
  }
  endLine();

  for (int row = 0; row < table.rowCount(); ++row) {
    if (const std::string& theory = table.cell(2, row); !theory.empty()) {
      text("(");
      text(theory);
      text(")");
    }
    endItem();
  }
  endLine();
  endLine();
  writeOutIfFull();
}

void ResultFile::writeTrialLine(int trialNumber, const ResultsTable& table) {
  trialItem(trialNumber);
  for (int row = 1; row < table.rowCount(); ++row) {
    text(table.cell(1, row));
    endItem();
  }
  endLine();
  writeOutIfFull();
}

void ResultFile::writeEmptyTrialLine(int trialNumber, int rowCount) {
  trialItem(trialNumber);
  for (int row = 1; row < rowCount; ++row) {
    endItem();
  }
  endLine();
  writeOutIfFull();
}

void ResultFile::text(std::string_view utf8) {
  encoder_.append(utf8, pending_);
}

void ResultFile::number(int value) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  pending_.append(digits.data(), end);
}

// The "%g" form with 6 significant digits, always with "." as the decimal point.
void ResultFile::rate(double value) {
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                 std::chars_format::general, 6)
                       .ptr;
  pending_.append(digits.data(), end);
}

void ResultFile::trialItem(int trialNumber) {
  pending_ += trialWord_;
  number(trialNumber);
  endItem();
}

void ResultFile::writeOutIfFull() {
  if (pending_.size() >= kWriteSize) {
    writeOut();
  }
}

// What is held back always ends with a line's end: every writer ends its lines.
void ResultFile::writeOut() {
  if (!pending_.empty()) {
    file_.write(pending_);
  }
  pending_.clear();
}
