#pragma once
// How a headless run shows itself: the table is kept for printing, notices go to the error
// stream.

#include <iosfwd>
#include <optional>

#include "engine/run_display.h"
#include "results/results_table.h"

class CliDisplay : public RunDisplay {
 public:
  explicit CliDisplay(std::ostream& notices) : notices_(notices) {}

  void ShowResultsTable(const ResultsTable& table) override { table_ = table; }
  void ShowNotice(const std::string& text) override;

  const std::optional<ResultsTable>& Table() const { return table_; }
  bool NoticeShown() const { return noticeShown_; }

 private:
  std::ostream& notices_;
  std::optional<ResultsTable> table_;
  bool noticeShown_ = false;
};

/// One line per row: "caption\tmeasured\ttheory\n".
void PrintResultsTable(const ResultsTable& table, std::ostream& out);
