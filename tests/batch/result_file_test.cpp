/*
 * Small blocks are written through ResultFile into a scratch folder and compared with what ends up
 * on disk. The calls follow one order: open, then the header and trial lines, then close; the
 * content is read back only after close has succeeded. One test compares raw bytes, one reads the
 * parameter line as text through resultLines, and one covers an empty result, a path that cannot
 * be created and a device that refuses writes.
 */
#include "batch/result_file.h"

#include <gtest/gtest.h>

#include <string>

#include "results/results_table.h"
#include "support/files.h"

namespace {

// A three-row table: enough to show which column goes to which line.
ResultsTable smallTable() {
  ResultsTable t;
  // Each row becomes a column of the block: its first cell goes to the heading line, its second to
  // the trial line, its third in brackets to the theory line. A has an empty theory cell, so only
  // its tab is written.
  t.rows = {{"系", "計測値", "理論値"}, {"A", "1000", ""}, {"B", "0.5000", "0.2500"}};
  return t;
}

SettingLine startUpSetting() {
  SettingLine line;
  line.windowCount = 4;
  // A capacity of -1 means unbounded and is written as ∞.
  line.capacity = -1;
  line.serviceRate = 0.25;
  line.arrivalRate = 0.8;
  line.arrivalOrder = 1;
  line.serviceOrder = 2;
  return line;
}

TEST(ResultFile, WritesABlockByteForByte) {
  ScratchDirectory dir;
  const std::string path = dir.file("r.txt");
  ResultFile file;
  ASSERT_EQ(file.open(path), ReplacingFile::Opened::Yes);
  file.writeSettingHeader(startUpSetting(), smallTable());
  file.writeTrialLine(1, smallTable());
  // The 3 is the number of tabs after the label, the same as a trial line of the three-row table
  // has.
  file.writeEmptyTrialLine(2, 3);
  ASSERT_TRUE(file.close());

  const std::string expected =
      "\r\n\r\n"
      "s=4\tN=\x81\x87\t\x83\xCA=0.25\t\x83\xC9=0.8\tr=1\tk=2\t\r\n"
      "\x8C\x6E\tA\tB\t\r\n"
      "(\x97\x9D\x98\x5F\x92\x6C)\t\t(0.2500)\t\r\n"
      "\r\n"
      "\x8E\x8E\x8D\x73 1\t1000\t0.5000\t\r\n"
      "\x8E\x8E\x8D\x73 2\t\t\t\r\n";
  EXPECT_EQ(fileBytes(path), expected);
}

TEST(ResultFile, ParameterLineForEachModelAndNumberForm) {
  const auto with = [](auto change) {
    SettingLine line = startUpSetting();
    change(line);
    return line;
  };
  // Rates are printed to six significant digits, so 0.1f, slightly above 0.1 once widened to
  // double, still shows as 0.1.
  const struct {
    const char* name;
    SettingLine line;
    const char* expected;
  } cases[] = {
      {"erlang", startUpSetting(), "s=4\tN=∞\tμ=0.25\tλ=0.8\tr=1\tk=2\t"},
      {"uniform",
       with([](SettingLine& l) { l.uniform = true, l.minRate = 0.15, l.maxRate = 0.35; }),
       "s=4\tN=∞\tμ=0.25\tλ=0.8\tr=1\tk=2\tMin=0.15\tMax=0.35\t"},
      {"finite capacity", with([](SettingLine& l) { l.capacity = 20, l.windowCount = 12; }),
       "s=12\tN=20\tμ=0.25\tλ=0.8\tr=1\tk=2\t"},
      {"rates in %g form",
       with([](SettingLine& l) { l.serviceRate = 1 / 0.3, l.arrivalRate = 4.0; }),
       "s=4\tN=∞\tμ=3.33333\tλ=4\tr=1\tk=2\t"},
      {"single-precision sweep values",
       with([](SettingLine& l) { l.serviceRate = 0.1f, l.arrivalRate = 0.8f + 0.1f; }),
       "s=4\tN=∞\tμ=0.1\tλ=0.9\tr=1\tk=2\t"},
      {"small and large rates",
       with([](SettingLine& l) { l.serviceRate = 0.00001234, l.arrivalRate = 1234567; }),
       "s=4\tN=∞\tμ=1.234e-05\tλ=1.23457e+06\tr=1\tk=2\t"},
  };
  ScratchDirectory dir;
  for (const auto& c : cases) {
    const std::string path = dir.file("p.txt");
    ResultFile file;
    ASSERT_EQ(file.open(path), ReplacingFile::Opened::Yes);
    file.writeSettingHeader(c.line, smallTable());
    ASSERT_TRUE(file.close());
    // The block opens with two empty lines, so the parameter line is at index 2.
    const auto lines = resultLines(path);
    ASSERT_GE(lines.size(), 3u) << c.name;
    EXPECT_EQ(lines[2], c.expected) << c.name;
  }
}

TEST(ResultFile, OpeningEmptiesAnOldFileAndReportsWhatCannotBeWritten) {
  ScratchDirectory dir;
  const std::string path = dir.file("old.txt");
  writeFileBytes(path, "an earlier result");
  ResultFile file;
  ASSERT_EQ(file.open(path), ReplacingFile::Opened::Yes);
  // Closing without a write still replaces the old content, here with nothing.
  ASSERT_TRUE(file.close());
  EXPECT_EQ(fileBytes(path), "");

  EXPECT_EQ(file.open(dir.file("no/such/directory.txt")), ReplacingFile::Opened::CannotCreate);

  if (std::filesystem::exists("/dev/full")) {
    // Opening /dev/full succeeds and writing to it fails for lack of space, so close is where the
    // failure has to show.
    ASSERT_EQ(file.open("/dev/full"), ReplacingFile::Opened::Yes);
    file.writeTrialLine(1, smallTable());
    EXPECT_FALSE(file.close());
  }
}

}  // namespace
