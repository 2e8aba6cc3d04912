/*
 * Turns batch summaries into CSV text and back. Writing begins with SummaryFile::open, which puts
 * the header into the file; summaryRows then yields one row per quantity, with the setting's
 * fields repeated in front. Reading goes the other way: readSummaryFile loads the text,
 * parseSummary checks the header, and consecutive rows that share a setting are gathered again
 * into one SettingSummary. Both directions depend on the column positions in kColumns, so the
 * indices used in readSetting, readQuantity and parseSummary must change together with it.
 */
#include "batch/summary_file.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/service_model.h"

namespace {

// The last two came later: a summary without them is still read.
constexpr std::array<const char*, 22> kColumns = {
    "r",      "lambda",  "k",         "mu",       "Min",      "Max",      "s",          "N",
    "T",      "service", "quantity",  "trials",   "mean",     "sd",       "half_width", "theory",
    "method", "verdict", "first_run", "last_run", "theory_T", "verdict_T"};
// A header has to be exactly this long or have all 22 columns. Index 20 and beyond may be read
// only after checking the row's size.
constexpr std::size_t kEarlierColumns = 20;
// Indices 0 to 9 describe the setting and are compared as a block when rows are grouped, so
// settingFields has to write exactly this many.
constexpr std::size_t kSettingColumns = 10;

Problem unreadable(std::string message) {
  return {Problem::Kind::Unreadable, std::move(message), {}};
}

// Without a precision, to_chars gives the shortest text that reads back as the same double: 0.1 is
// written as 0.1 and loses nothing. That form needs at most 24 characters, so the buffer cannot
// run out.
std::string number(double x) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), x).ptr;
  return std::string(text.data(), end);
}

// A missing value becomes an empty field, which readOptional turns back into a missing value.
std::string number(const std::optional<double>& x) {
  return x ? number(*x) : std::string();
}

// RFC 4180: a field with a comma, a quote or a line end is quoted, its quotes doubled.
std::string field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + '"';
}

std::string settingFields(const SettingSummary& summary) {
  const BatchSetting& s = summary.setting;
  // The rate bounds are written for uniform service only. Otherwise both fields stay empty, and
  // readSetting skips them by the same test.
  const bool uniform = s.service == ServiceChoice::Uniform;
  std::string row;
  for (const std::string& item :
       {std::to_string(s.arrivalOrder), number(s.arrivalRate), std::to_string(s.serviceOrder),
        number(s.serviceRate), uniform ? number(s.minRate) : std::string(),
        uniform ? number(s.maxRate) : std::string(), std::to_string(s.windowCount),
        s.capacity == Capacity::kUnboundedCount ? std::string("inf") : std::to_string(s.capacity),
        number(s.endTime), std::string(serviceModelName(s.serviceModel()))}) {
    row += field(item);
    // The last field gets a comma too, so summaryRows can append the quantity's fields directly.
    row += ',';
  }
  return row;
}

// Splits CSV text into rows of fields; none when a quoted field never ends.
std::optional<std::vector<std::vector<std::string>>> splitRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string current;
  bool quoted = false;
  // Tells a blank line from a row with one empty quoted field: the opening quote sets this flag
  // and the row is kept, while a bare line end adds no row.
  bool rowStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote has to be tested before a closing one, or the first of the pair would end
      // the field early.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        current += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        current += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      rowStarted = true;
    } else if (c == ',') {
      row.push_back(std::move(current));
      current.clear();
      rowStarted = true;
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end; a lone CR or LF ends a row as well.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
      if (rowStarted || !current.empty()) {
        row.push_back(std::move(current));
        rows.push_back(std::move(row));
      }
      row.clear();
      current.clear();
      rowStarted = false;
    } else {
      current += c;
      rowStarted = true;
    }
  }
  if (quoted) {
    return std::nullopt;
  }
  // Keeps a last row that has no line end after it.
  if (rowStarted || !current.empty()) {
    row.push_back(std::move(current));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Succeeds only when the whole text is a number: "12x" stops at the x and fails, as do empty text
// and a value out of range for T.
template <typename T>
bool read(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

bool readOptional(const std::string& text, std::optional<double>& value) {
  if (text.empty()) {
    value.reset();
    return true;
  }
  double x = 0.0;
  if (!read(text, x)) {
    return false;
  }
  value = x;
  return true;
}

// The service name is resolved first because it decides whether the rate bounds are required. A
// failure can leave the setting partly filled, so the caller has to discard it.
bool readSetting(const std::vector<std::string>& f, BatchSetting& s) {
  const std::optional<ServiceChoice> service = serviceChoiceNamed(f[9]);
  if (!service) {
    return false;
  }
  s.service = *service;
  const bool uniform = s.service == ServiceChoice::Uniform;
  return read(f[0], s.arrivalOrder) && read(f[1], s.arrivalRate) && read(f[2], s.serviceOrder) &&
         read(f[3], s.serviceRate) && (!uniform || read(f[4], s.minRate)) &&
         (!uniform || read(f[5], s.maxRate)) && read(f[6], s.windowCount) &&
         (f[7] == "inf" ? (s.capacity = Capacity::kUnboundedCount, true)
                        : read(f[7], s.capacity)) &&
         read(f[8], s.endTime);
}

// With a count of 0 the mean must be empty, matching what summaryRows writes. The verdict columns,
// 17 and 21, are not read, since the writer obtains them from the quantity itself.
bool readQuantity(const std::vector<std::string>& f, QuantitySummary& q) {
  q.key = f[10];
  std::optional<double> sd;
  std::optional<double> halfWidth;
  const bool ok = !q.key.empty() && read(f[11], q.estimate.count) &&
                  (q.estimate.count == 0 ? f[12].empty() : read(f[12], q.estimate.mean)) &&
                  readOptional(f[13], sd) && readOptional(f[14], halfWidth) &&
                  readOptional(f[15], q.theory) &&
                  (f.size() <= kEarlierColumns || readOptional(f[20], q.theoryT));
  q.estimate.standardDeviation = sd;
  q.estimate.halfWidth = halfWidth;
  q.method = f[16];
  return ok;
}

}  // namespace

std::string summaryHeaderRow() {
  std::string row;
  for (const char* column : kColumns) {
    if (!row.empty()) {
      row += ',';
    }
    row += column;
  }
  return row + '\n';
}

std::string summaryRows(const SettingSummary& summary) {
  const std::string setting = settingFields(summary);
  const std::string runs =
      std::to_string(summary.firstRun) + ',' + std::to_string(summary.lastRun) + ',';
  std::string rows;
  for (const QuantitySummary& q : summary.quantities) {
    rows += setting;
    for (const std::string& item :
         {q.key, std::to_string(q.estimate.count),
          q.estimate.count > 0 ? number(q.estimate.mean) : std::string(),
          number(q.estimate.standardDeviation), number(q.estimate.halfWidth), number(q.theory),
          q.method, q.verdict()}) {
      rows += field(item);
      rows += ',';
    }
    rows += runs;
    rows += number(q.theoryT) + ',' + q.verdictT() + '\n';
  }
  return rows;
}

ReplacingFile::Opened SummaryFile::open(const std::string& fileName) {
  const ReplacingFile::Opened opened = file_.open(fileName);
  if (opened == ReplacingFile::Opened::Yes) {
    file_.write(summaryHeaderRow());
  }
  return opened;
}

SummaryReading parseSummary(const std::string& text) {
  const auto rows = splitRows(text);
  // Unsplittable or empty text gives 0 columns, which matches neither accepted length, so the test
  // below returns before it touches the rows.
  const std::size_t columns = rows && !rows->empty() ? (*rows)[0].size() : 0;
  if ((columns != kColumns.size() && columns != kEarlierColumns) ||
      !std::equal(kColumns.begin(), kColumns.begin() + static_cast<std::ptrdiff_t>(columns),
                  (*rows)[0].begin())) {
    return unreadable("集計ファイルではありません");
  }
  std::vector<SettingSummary> settings;
  std::vector<std::string> previousSetting;
  for (std::size_t i = 1; i < rows->size(); ++i) {
    const std::vector<std::string>& f = (*rows)[i];
    const std::string badLine = std::to_string(i + 1) + " 行目を読めません";
    if (f.size() != columns) {
      return unreadable(badLine);
    }
    // A setting's rows are those in a row with the same parameters and runs.
    std::vector<std::string> setting(f.begin(), f.begin() + kSettingColumns);
    // The comparison is on text, before any conversion. With the run range included, equal
    // parameters from runs 1 to 10 and 11 to 20 form two settings.
    setting.push_back(f[18]);
    setting.push_back(f[19]);
    if (settings.empty() || setting != previousSetting) {
      SettingSummary summary;
      if (!readSetting(f, summary.setting) || !read(f[18], summary.firstRun) ||
          !read(f[19], summary.lastRun)) {
        return unreadable(badLine);
      }
      settings.push_back(std::move(summary));
      previousSetting = std::move(setting);
    }
    QuantitySummary quantity;
    if (!readQuantity(f, quantity)) {
      return unreadable(badLine);
    }
    settings.back().quantities.push_back(std::move(quantity));
  }
  return settings;
}

SummaryReading readSummaryFile(const std::string& fileName) {
  // Binary mode passes line ends through unchanged, including those inside quoted fields;
  // splitRows deals with the different kinds.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    return unreadable("集計ファイル「" + fileName + "」を開けません");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSummary(text.str());
}
