/*
 * Builds tab-separated text from an inclusive cell range, row by row; each cell, even a row's
 * last, ends in a tab.
 */
#include "results/table_copy.h"

std::string tableCopyText(const CellRange& range,
                          const std::function<std::string(int column, int row)>& cell) {
  std::string text;
  for (int row = range.top; row <= range.bottom; ++row) {
    for (int column = range.left; column <= range.right; ++column) {
      text += cell(column, row);
      text += '\t';
    }
    text += '\n';
  }
  return text;
}
