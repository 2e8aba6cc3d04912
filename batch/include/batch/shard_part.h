#pragma once
// A batch spread over machines: shard i of n makes only the i-th of n contiguous blocks of the
// plan's runs (counted over every setting of the grid, trial by trial, from 0) and writes its
// part of the result file, its own summary, and a record of its runs beside them, PART.shard:
//
//   taluvo-shard 1
//   plan <fingerprint>          the plan and seed every part must share
//   shard <i> <n>
//   trials <per setting>
//   setting <index> <r> <λ> <k> <μ> <Min> <Max> <s> <N> <T> <service>
//   run <index> <measured values> | run <index> none
//   end
//
// with every real number in hexadecimal floating point, so that the merge rebuilds the
// summary from exactly the values one process would have summarized.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_plan.h"
#include "batch/replacing_file.h"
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

/// What identifies a batch across its parts: the plan's every value and the seed.
std::string planFingerprint(const BatchPlan& plan, std::uint32_t seed);

/// The record a shard writes beside its result part.
class ShardRecordFile {
 public:
  ReplacingFile::Opened open(const std::string& fileName, const std::string& fingerprint,
                             const Shard& shard, int trialsPerSetting);
  void writeSetting(std::int64_t settingIndex, const BatchSetting& setting);
  void writeRun(std::int64_t runIndex, const std::optional<MeasuredResults>& measured);
  bool good() const { return file_.good(); }
  /// Puts the record in place, with its end line when the shard made every one of its runs;
  /// false when a write failed.
  bool close(bool finished);
  void abandon() { file_.abandon(); }

 private:
  ReplacingFile file_;
};

/// The record beside a result part.
inline std::string shardRecordName(const std::string& resultPart) {
  return resultPart + ".shard";
}

/// One part as read back.
struct ShardPart {
  std::string resultFile;
  std::string fingerprint;
  Shard shard;
  int trialsPerSetting = 0;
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

/// Reads the record of the result part `resultFile`; a record that is missing, damaged or
/// unfinished is Unreadable.
Expected<ShardPart> readShardPart(const std::string& resultFile);
