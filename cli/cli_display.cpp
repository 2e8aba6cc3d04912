/*
 * Writes notices at once and remembers that one was shown; prints a table's rows as tab-separated
 * lines.
 */
#include "cli/cli_display.h"

#include <ostream>

void CliDisplay::ShowNotice(const std::string& text) {
  notices_ << text << '\n';
  notices_.flush();
  noticeShown_ = true;
}

void PrintResultsTable(const ResultsTable& table, std::ostream& out) {
  for (const ResultsTable::Row& row : table.rows) {
    out << row[0] << '\t' << row[1] << '\t' << row[2] << '\n';
  }
}
