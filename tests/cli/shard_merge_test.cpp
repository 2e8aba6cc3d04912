// Merging the parts of a sharded batch checks everything it reads: a part or record that was
// changed, cut, converted or forged is refused with a message naming it, the files written
// never overwrite what is merged, and the result and summary are written both or neither.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch/replacing_file.h"
#include "batch/sha256.h"
#include "support/cli_runner.h"
#include "support/files.h"

namespace {

// Runs one small batch both whole and as two shards through the command line, then merges the
// shards and checks exit status, messages and file bytes. The fixture makes the parts before each
// test; the tests then edit a part or its ".shard" record, or choose awkward output paths, and
// merge again. The helpers split a record into lines and put it back together, with or without a
// fresh digest. Expected messages depend on these arguments: 3 trials for each of the settings s=1
// and s=2 make 6 runs.
const std::vector<std::string> kBatch = {"batch",    "--streams", "independent", "--seed", "99",
                                         "--trials", "3",         "--T",         "20",     "--N",
                                         "5",        "--sweep",   "s=1:2:1"};

// Two shards of the batch and the file one process writes.
class ShardedBatch : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so every test starts with its own
  // directory and untouched parts. A fatal assertion here keeps the test body from running on half
  // a fixture.
  void SetUp() override {
    for (const std::string shard : {"0/2", "1/2"}) {
      std::vector<std::string> args = kBatch;
      // The name takes the one digit before the slash, so "0/2" gives part0.txt and parts[0] is
      // shard 0. An index of two digits would need more than this one character.
      const std::string part = dir.file("part" + shard.substr(0, 1) + ".txt");
      args.insert(args.end(), {"--shard", shard, "--out", part});
      ASSERT_EQ(cli(args).status, 0);
      parts.push_back(part);
    }
    // The same arguments without --shard give the reference file that merged output is compared
    // with, byte for byte.
    std::vector<std::string> args = kBatch;
    args.insert(args.end(), {"--out", dir.file("single.txt")});
    ASSERT_EQ(cli(args).status, 0);
  }

  // Extra options go in before the part paths, which close the command line. The outcome is
  // returned unchecked, since most callers expect a refusal.
  CliOutcome merge(const std::string& out, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"merge", "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), parts.begin(), parts.end());
    return cli(args);
  }

  ScratchDirectory dir;
  std::vector<std::string> parts;
};

// Each line is returned without its '\n', and text after the last '\n' is dropped. For text that
// ends in '\n', joined(lines(text)) therefore gives back the same bytes, so a test changes only
// what it edits.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    result.push_back(text.substr(start, end - start));
  }
  return result;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + '\n';
  }
  return text;
}

// The record with its end line signed anew over its changed lines, as a forger would: what the
// merge must then find by checking the lines themselves.
std::string resigned(std::vector<std::string> record) {
  // The end line must come off before hashing, because the digest covers only the lines above it.
  // Only its last word is replaced; the words before it stay as the shard wrote them.
  const std::string end = record.back();
  record.pop_back();
  Sha256 digest;
  digest.update(joined(record));
  const std::size_t last = end.rfind(' ');
  record.push_back(end.substr(0, last + 1) + digest.hexDigest());
  return joined(record);
}

// Searching backwards from position 0 can match only at the start of the line, and the added space
// keeps "run" from matching a longer word. With no match the test is marked failed but goes on
// with index 0, so the caller still has a valid index for a non-empty record.
std::size_t firstLine(const std::vector<std::string>& record, const std::string& word) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i].rfind(word + ' ', 0) == 0) {
      return i;
    }
  }
  ADD_FAILURE() << "no " << word << " line";
  return 0;
}

TEST_F(ShardedBatch, MergesToTheBytesOfOneProcess) {
  const CliOutcome o = merge(dir.file("m.txt"));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(fileBytes(dir.file("m.txt")), fileBytes(dir.file("single.txt")));
  EXPECT_EQ(fileBytes(dir.file("m.txt.summary.csv")),
            fileBytes(dir.file("single.txt.summary.csv")));
}

// Both files are saved first, so that every case starts from the bytes the shard wrote and no edit
// carries over into the next.
TEST_F(ShardedBatch, RefusesPartsAndRecordsChangedAfterTheShardWroteThem) {
  const std::string record = parts[0] + ".shard";
  const std::string recordBytes = fileBytes(record);
  const std::string partBytes = fileBytes(parts[0]);
  const std::string otherBatch = fileBytes(parts[1]);
  using Edit = std::function<void(std::vector<std::string>&)>;
  // Makes an edit that changes the count of window values and the number of values together, so
  // the count still agrees with what follows it. With a count of 4 and added = 1, the line gets
  // the count 5 and five zeros in place of the old four values.
  const auto windowValues = [](int added) -> Edit {
    return [added](std::vector<std::string>& r) {
      std::string& run = r[firstLine(r, "run")];
      // The count of window values stands sixth after "run <index>"; the values follow it.
      std::size_t at = 0;
      // The first pass lands on the run index and each later one a word further, so seven passes
      // end at the sixth word after the index.
      for (int i = 0; i < 7; ++i) {
        at = run.find(' ', at) + 1;
      }
      const std::size_t countEnd = run.find(' ', at);
      const int count = std::stoi(run.substr(at, countEnd - at));
      std::string values;
      for (int i = 0; i < count + added; ++i) {
        values += " 0x0p+0";
      }
      // Steps over the old values one space at a time, ending at the space before the fields that
      // follow them. Those fields are kept, so only the window part of the line changes.
      std::size_t valuesEnd = countEnd;
      for (int i = 0; i < count; ++i) {
        valuesEnd = run.find(' ', valuesEnd + 1);
      }
      run = run.substr(0, at) + std::to_string(count + added) + values + run.substr(valuesEnd);
    };
  };
  const struct {
    std::string what;
    Edit recordEdit;  // applied and signed anew
    std::string part;
    std::string message;
  } cases[] = {
      {"one window value more", windowValues(1), partBytes, "is not a shard record"},
      {"200 window values more", windowValues(200), partBytes, "is not a shard record"},
      {"one window value fewer", windowValues(-1), partBytes, "is not a shard record"},
      {"a run line deleted",
       [](auto& r) { r.erase(r.begin() + static_cast<long>(firstLine(r, "run"))); }, partBytes,
       "does not hold the runs of shard 0/2"},
      {"a run line duplicated",
       [](auto& r) {
         const std::size_t i = firstLine(r, "run");
         r.insert(r.begin() + static_cast<long>(i), r[i]);
       },
       partBytes, "does not hold the runs of shard 0/2"},
      {"the trials edited", [](auto& r) { r[3] = "trials 4"; }, partBytes,
       "its trials (4) are not its plan's (3)"},
      {"the plan edited",
       [](auto& r) {
         // Replaces the plan's last field. The end line is signed anew, so the digest agrees and
         // only the plan's own fingerprint can give the edit away.
         const std::size_t bar = r[1].rfind('|');
         r[1] = r[1].substr(0, bar) + "|100";
       },
       partBytes, "the plan does not match its fingerprint"},
      {"a shard count past every run", [](auto& r) { r[2] = "shard 0 9223372036854775807"; },
       partBytes, "the batch has only 6 runs"},
      {"a negative shard count", [](auto& r) { r[2] = "shard 0 -3"; }, partBytes,
       "line 3 is not a shard record"},
      {"a setting of 200,000,000 windows",
       [](auto& r) {
         // The line is split at single spaces, its ninth word replaced and the words joined again.
         // s refers into the record, so clearing and refilling it edits the line in place.
         std::string& s = r[firstLine(r, "setting")];
         std::vector<std::string> items;
         for (std::size_t at = 0; at != std::string::npos;) {
           const std::size_t next = s.find(' ', at);
           items.push_back(s.substr(at, next == std::string::npos ? next : next - at));
           at = next == std::string::npos ? next : next + 1;
         }
         items[8] = "200000000";
         s.clear();
         for (const std::string& item : items) {
           s += (s.empty() ? "" : " ") + item;
         }
       },
       partBytes, "line 6 is not a shard record"},
      {"a run value changed, not signed anew", nullptr, partBytes,
       "was changed after its shard wrote it"},
      {"the part cut short",
       {},
       partBytes.substr(0, partBytes.size() - 2),
       "where its shard wrote"},
      {"a byte of the part changed",
       {},
       partBytes.substr(0, 40) + (partBytes[40] == '1' ? '2' : '1') + partBytes.substr(41),
       "its SHA-256 differs"},
      {"the part with LF line ends",
       {},
       [&] {
         // Dropping each '\r' makes the part shorter, so this case expects the same message as the
         // part cut short. The changed byte keeps the length and is caught by SHA-256 instead.
         std::string lf;
         for (const char c : partBytes) {
           if (c != '\r') {
             lf += c;
           }
         }
         return lf;
       }(),
       "where its shard wrote"},
      {"another part's text", {}, otherBatch, "it was changed or is another file"},
  };
  // A case takes one of three ways: an edit signed anew, an edit under the old digest, or the
  // original record beside a changed part. An empty function, from nullptr or {}, counts as false
  // here.
  for (const auto& c : cases) {
    std::vector<std::string> r = lines(recordBytes);
    if (c.recordEdit) {
      c.recordEdit(r);
      // Signing anew gets the edit past the digest check, so the refusal has to come from reading
      // the lines themselves.
      writeFileBytes(record, resigned(r));
    } else if (c.what.find("run value") != std::string::npos) {
      std::string& run = r[firstLine(r, "run")];
      // Picks a digit that differs from the one there: '1' becomes '2', anything else becomes '1'.
      run[run.size() - 1] = run.back() == '1' ? '2' : '1';
      writeFileBytes(record, joined(r));
    } else {
      writeFileBytes(record, recordBytes);
    }
    writeFileBytes(parts[0], c.part);
    const CliOutcome o = merge(dir.file("m.txt"));
    EXPECT_EQ(o.status, 2) << c.what;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.what << ": " << o.err;
    // The record's path begins with the part's path, so this holds whether the message names the
    // part or its record.
    EXPECT_NE(o.err.find(parts[0]), std::string::npos) << c.what << ": " << o.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("m.txt"))) << c.what;
  }
  writeFileBytes(record, recordBytes);
  writeFileBytes(parts[0], partBytes);
  // A merge that succeeds after the bytes are put back shows that the refusals came from the
  // edits, not from a broken fixture.
  ASSERT_EQ(merge(dir.file("m.txt")).status, 0) << "the fixture is whole again";
}

TEST_F(ShardedBatch, NeverWritesOverWhatItMergesOrOneOutputOverTheOther) {
  const std::string partBytes = fileBytes(parts[1]);
  const std::string recordBytes = fileBytes(parts[1] + ".shard");
  const std::string viaLink = dir.file("link.txt");
  // The link gives the part a second name, so comparing path strings alone would not reveal that
  // the output is a file being merged.
  std::filesystem::create_symlink(parts[1], viaLink);
  const struct {
    std::string out;
    std::vector<std::string> extra;
    std::string message;
  } cases[] = {
      {dir.file("m.txt"),
       {"--summary", dir.file("m.txt")},
       "the summary and the result file are the same file"},
      {parts[1], {}, "which is being merged"},
      {viaLink, {}, "which is being merged"},
      {dir.file("m.txt"), {"--summary", parts[1] + ".shard"}, "which is being merged"},
  };
  for (const auto& c : cases) {
    const CliOutcome o = merge(c.out, c.extra);
    EXPECT_EQ(o.status, 2) << c.out;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(fileBytes(parts[1]), partBytes);
    EXPECT_EQ(fileBytes(parts[1] + ".shard"), recordBytes);
    EXPECT_FALSE(std::filesystem::exists(dir.file("m.txt")));
  }
}

TEST_F(ShardedBatch, WritesTheResultAndSummaryBothOrNeither) {
  // An old result is put in place first, so that each failed merge can be shown to leave it as it
  // was.
  writeFileBytes(dir.file("m.txt"), "old result");
  const CliOutcome noFolder =
      merge(dir.file("m.txt"), {"--summary", dir.file("missing/m.summary.csv")});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_EQ(noFolder.err, "cannot create " + dir.file("missing/m.summary.csv") + "\n");
  EXPECT_EQ(fileBytes(dir.file("m.txt")), "old result");
  // On Linux /dev/full opens normally but every write to it fails for lack of space. This reaches
  // a failure after opening, where the missing folder above fails at creating the file.
  const CliOutcome full = merge(dir.file("m.txt"), {"--summary", "/dev/full"});
  EXPECT_NE(full.status, 0);
  EXPECT_NE(full.err.find("neither file was changed"), std::string::npos) << full.err;
  EXPECT_EQ(fileBytes(dir.file("m.txt")), "old result");
  // A merge that finds its output held by another says so.
  ReplacingFile held;
  // While this object holds the output open, the merge must report it as in use. Abandoning it
  // afterwards must leave the old result in place.
  ASSERT_EQ(held.open(dir.file("m.txt")), ReplacingFile::Opened::Yes);
  const CliOutcome busy = merge(dir.file("m.txt"));
  EXPECT_EQ(busy.err, dir.file("m.txt") + " is in use: another batch or merge is writing it\n");
  held.abandon();
  EXPECT_EQ(fileBytes(dir.file("m.txt")), "old result");
}

// Writing to a link that points nowhere yet puts the file where it points; the link stays.
TEST_F(ShardedBatch, WritesThroughALinkToAFileNotYetThere) {
  // The folder has to exist, since only the file the link points to is meant to be absent.
  std::filesystem::create_directory(dir.file("target"));
  std::filesystem::create_symlink(dir.file("target/m.txt"), dir.file("m.txt"));
  ASSERT_EQ(merge(dir.file("m.txt")).status, 0);
  // is_symlink looks at the link itself without following it. Renaming a finished file onto the
  // link's own name would replace the link and fail here.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("m.txt")));
  EXPECT_EQ(fileBytes(dir.file("target/m.txt")), fileBytes(dir.file("single.txt")));

  // The batch command writes its own output, so it is checked for the same behaviour as merge.
  std::filesystem::create_symlink(dir.file("target/b.txt"), dir.file("b.txt"));
  std::vector<std::string> args = kBatch;
  args.insert(args.end(), {"--out", dir.file("b.txt")});
  ASSERT_EQ(cli(args).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("b.txt")));
  EXPECT_EQ(fileBytes(dir.file("target/b.txt")), fileBytes(dir.file("single.txt")));
}

}  // namespace
