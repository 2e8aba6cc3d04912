#pragma once
// The text that copying table cells puts on the clipboard.

#include <functional>
#include <string>

/// A rectangle of cells, inclusive, by column and row.
struct CellRange {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

/// Every cell of the range followed by a TAB, every row by a line feed.
std::string tableCopyText(const CellRange& range,
                          const std::function<std::string(int column, int row)>& cell);
