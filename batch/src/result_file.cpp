/*
 * Lays out batch results as lines of items in CP932 and gathers them in pending_ until kWriteSize
 * is reached. The writers of headers and trial lines take cells from a ResultsTable, pass them
 * through the encoder and hand full buffers to file_ once a line has ended. A file runs from
 * open() through the writers to close(), which writes the remainder and commits it, or to
 * abandon(), which drops it.
 */
#include "batch/result_file.h"

#include <array>
#include <charconv>

#include "results/results_table.h"

namespace {

// Bytes collected before they are handed to the file in one write.
constexpr std::size_t kWriteSize = 1 << 16;

// The "%g" form with 6 significant digits, always with "." as the decimal point.
std::string rateText(double value) {
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                 std::chars_format::general, 6)
                       .ptr;
  return std::string(digits.data(), end);
}

}  // namespace

std::vector<std::string> parameterItems(const SettingLine& setting) {
  std::vector<std::string> items = {
      "s=" + std::to_string(setting.windowCount),
      "N=" + (setting.capacity == Capacity::kUnboundedCount ? std::string("∞")
                                                            : std::to_string(setting.capacity)),
      "μ=" + rateText(setting.serviceRate),
      "λ=" + rateText(setting.arrivalRate),
      "r=" + std::to_string(setting.arrivalOrder),
      "k=" + std::to_string(setting.serviceOrder)};
  if (setting.uniform) {
    items.push_back("Min=" + rateText(setting.minRate));
    items.push_back("Max=" + rateText(setting.maxRate));
  }
  return items;
}

ResultFile::ResultFile() {
  encoder_.append("試行 ", trialWord_);
  // The size is tested only after a whole line or header, so the buffer can pass kWriteSize before
  // it is emptied; the doubled reserve leaves room for that.
  pending_.reserve(2 * kWriteSize);
}

ResultFile::~ResultFile() {
  close();
}

ReplacingFile::Opened ResultFile::open(const std::string& fileName) {
  close();
  // When no file was open, close() returns before touching pending_, so leftovers are dropped here
  // lest they start the new file.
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
  for (const std::string& item : parameterItems(setting)) {
    text(item);
    endItem();
  }
  endLine();

  for (int row = 0; row < table.rowCount(); ++row) {
    text(table.cell(0, row));
    endItem();
  }
  endLine();

  for (int row = 0; row < table.rowCount(); ++row) {
    // A row without theory still ends its item, which keeps the later values under their names.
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
  // Row 0 is skipped because the trial item stands in its column: a table of 5 rows gives the
  // trial item and 4 values.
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
    // After a failed write the file ignores further bytes, so the buffer is emptied regardless and
    // close() reports the failure.
    file_.write(pending_);
  }
  pending_.clear();
}
