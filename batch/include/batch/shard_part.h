#pragma once
// A batch spread over machines: shard i of n makes only the i-th of n contiguous blocks of the
// plan's runs (counted over every setting of the grid, trial by trial, from 0) and writes its
// part of the result file, its own summary, and a record of its runs beside them, PART.shard:
//
//   taluvo-shard 2
//   plan <fingerprint> <plan>   the plan and seed every part must share, in full
//   shard <i> <n>
//   trials <per setting>
//   setting <index> <r> <λ> <k> <μ> <Min> <Max> <s> <N> <T> <service>
//   run <index> <measured values> [w <spread of the waits>] | run <index> none
//   end <part's size> <part's SHA-256> <SHA-256 of the record's lines before this one>
//
// with every real number in hexadecimal floating point, so that the merge rebuilds the
// summary from exactly the values one process would have summarized. The merge recomputes the
// fingerprint from the plan, walks the plan to check every setting and run index, and checks
// the part against its size and digest: a record or part changed after the shard wrote them is
// refused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_plan.h"
#include "batch/replacing_file.h"
#include "batch/sha256.h"
#include "input/problem.h"
#include "results/measured_results.h"

/// Which block of the runs a process makes.
struct Shard {
  std::int64_t index = 0;  ///< from 0
  std::int64_t count = 1;

  /// The runs [first, last) of this shard among `runs`.
  std::pair<std::int64_t, std::int64_t> runsOf(std::int64_t runs) const;
};

/// Reads "i/n" (0 ≤ i < n); none for any other text.
std::optional<Shard> parseShard(const std::string& text);

/// The plan's every value that shapes its runs, and the seed, as one line of text.
std::string planText(const BatchPlan& plan, std::uint32_t seed);
/// What identifies a batch across its parts: a hash of planText().
std::string planFingerprint(const BatchPlan& plan, std::uint32_t seed);
/// A setting as its record line states it: equal texts, equal settings.
std::string settingRecordText(const BatchSetting& setting);
/// The settings the plan walks; none for more than any record can be of.
std::optional<std::int64_t> settingCountOf(const BatchPlan& plan);

/// The record a shard writes beside its result part.
class ShardRecordFile {
 public:
  ReplacingFile::Opened open(const std::string& fileName, const BatchPlan& plan, std::uint32_t seed,
                             const Shard& shard);
  void writeSetting(std::int64_t settingIndex, const BatchSetting& setting);
  void writeRun(std::int64_t runIndex, const std::optional<MeasuredResults>& measured);
  bool good() const { return file_.good(); }
  /// Puts the record in place; when the shard made every one of its runs, with its end line,
  /// which proves the result part `resultPart` (already in place). False when a write failed
  /// or the part could not be read back.
  bool close(bool finished, const std::string& resultPart);
  void abandon() { file_.abandon(); }

 private:
  void write(const std::string& line);

  ReplacingFile file_;
  std::unique_ptr<Sha256> digest_;  ///< of the lines written so far
};

/// The record beside a result part.
inline std::string shardRecordName(const std::string& resultPart) {
  return resultPart + ".shard";
}

/// One part as read back.
struct ShardPart {
  std::string resultFile;
  std::string fingerprint;
  BatchPlan plan;  ///< as the record states it, its fingerprint checked
  std::uint32_t seed = 0;
  Shard shard;
  FileDigest resultDigest;  ///< what the result part held when the shard ended
  struct Run {
    std::int64_t index = 0;
    std::optional<MeasuredResults> measured;
  };
  struct Setting {
    std::int64_t index = 0;
    BatchSetting setting;
    std::vector<Run> runs;
  };
  std::vector<Setting> settings;
};

/// Reads the record of the result part `resultFile`; a record that is missing, damaged, changed
/// since it was written or unfinished is Unreadable, as is a run whose values do not fit its
/// setting. Checks nothing against the other parts or the result part itself.
Expected<ShardPart> readShardPart(const std::string& resultFile);
