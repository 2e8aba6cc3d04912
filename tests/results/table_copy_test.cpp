/*
 * Checks the text tableCopyText builds from a range of cells that it reads through a callback.
 */
#include "results/table_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string cell(int column, int row) {
  static const char* const kCells[3][3] = {{"系=M/M/s(∞)", "計測値", "理論値"},
                                           {"シミュレーション時間", "1000", ""},
                                           {"総来客数(人)", "791", ""}};
  // The callback takes column then row, the reverse of the array's order.
  return kCells[row][column];
}

TEST(TableCopy, CellsEndInTabAndRowsInLineFeed) {
  // A range is first column, first row, last column, last row, ends included; an end before its
  // start gives no text.
  const struct {
    CellRange range;
    const char* text;
  } cases[] = {
      {{1, 1, 1, 1}, "1000\t\n"},
      {{1, 1, 2, 2}, "1000\t\t\n791\t\t\n"},
      {{0, 0, 2, 0}, "系=M/M/s(∞)\t計測値\t理論値\t\n"},
      {{1, 1, 0, 0}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tableCopyText(c.range, cell), c.text);
  }
}

}  // namespace
