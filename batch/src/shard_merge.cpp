#include "batch/shard_merge.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <variant>

#include "batch/summary_file.h"
#include "results/trial_summary.h"

namespace {

std::string shardName(std::int64_t index, std::int64_t count) {
  return "shard " + std::to_string(index) + "/" + std::to_string(count);
}

std::optional<MergeError> checkComplete(const std::vector<ShardPart>& parts) {
  const ShardPart& first = parts.front();
  for (const ShardPart& part : parts) {
    if (part.fingerprint != first.fingerprint || part.shard.count != first.shard.count ||
        part.trialsPerSetting != first.trialsPerSetting) {
      return MergeError{part.resultFile + " and " + first.resultFile +
                        " are parts of different batches (plan, seed or shard count differ)"};
    }
  }
  const std::int64_t count = first.shard.count;
  std::vector<const ShardPart*> byIndex(static_cast<std::size_t>(count), nullptr);
  for (const ShardPart& part : parts) {
    if (part.shard.index < 0 || part.shard.index >= count) {
      return MergeError{part.resultFile + ": " + shardName(part.shard.index, count) +
                        " is not a shard of this batch"};
    }
    const ShardPart*& seen = byIndex[static_cast<std::size_t>(part.shard.index)];
    if (seen != nullptr) {
      return MergeError{shardName(part.shard.index, count) +
                        " is given twice: " + seen->resultFile + " and " + part.resultFile};
    }
    seen = &part;
  }
  for (std::int64_t i = 0; i < count; ++i) {
    if (byIndex[static_cast<std::size_t>(i)] == nullptr) {
      return MergeError{shardName(i, count) + " is missing"};
    }
  }
  return std::nullopt;
}

std::optional<MergeError> writeFile(const std::string& name, const std::string& bytes) {
  ReplacingFile file;
  if (file.open(name) != ReplacingFile::Opened::Yes) {
    return MergeError{"cannot create " + name};
  }
  file.write(bytes);
  if (!file.commit()) {
    return MergeError{"cannot write " + name};
  }
  return std::nullopt;
}

// The summary of every setting, its runs gathered from the parts in plan order.
std::string mergedSummary(const std::vector<ShardPart>& parts) {
  std::string text = summaryHeaderRow();
  std::optional<SettingSummary> summary;
  std::optional<TrialSummary> trials;
  std::int64_t settingIndex = -1;
  const auto finish = [&] {
    if (summary) {
      summary->quantities = trials->quantities();
      text += summaryRows(*summary);
    }
  };
  for (const ShardPart& part : parts) {
    for (const ShardPart::Setting& setting : part.settings) {
      if (setting.index != settingIndex) {
        finish();
        settingIndex = setting.index;
        trials.emplace(setting.setting.runParameters());
        summary = SettingSummary{setting.setting, setting.runs.front().index, 0, {}};
      }
      for (const ShardPart::Run& run : setting.runs) {
        if (run.measured) {
          trials->addTrial(*run.measured);
        }
        summary->lastRun = run.index;
      }
    }
  }
  finish();
  return text;
}

}  // namespace

std::optional<MergeError> mergeShards(const std::vector<std::string>& names,
                                      const std::string& resultFile,
                                      const std::string& summaryFile) {
  if (names.empty()) {
    return MergeError{"no parts to merge"};
  }
  std::vector<ShardPart> parts;
  for (const std::string& name : names) {
    auto read = readShardPart(name);
    if (auto* error = std::get_if<MergeError>(&read)) {
      return *error;
    }
    ShardPart part = std::get<ShardPart>(std::move(read));
    for (const ShardPart::Setting& setting : part.settings) {
      if (setting.runs.empty()) {
        return MergeError{shardRecordName(name) + ": a setting without runs"};
      }
    }
    parts.push_back(std::move(part));
  }
  if (auto error = checkComplete(parts)) {
    return error;
  }
  std::sort(parts.begin(), parts.end(),
            [](const ShardPart& a, const ShardPart& b) { return a.shard.index < b.shard.index; });
  std::string result;
  for (const ShardPart& part : parts) {
    std::ifstream in(part.resultFile, std::ios::binary);
    if (!in) {
      return MergeError{"cannot read " + part.resultFile};
    }
    result.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Built in full before either file is touched: a part that cannot be read leaves both alone.
  const std::string summary = summaryFile.empty() ? std::string() : mergedSummary(parts);
  if (auto error = writeFile(resultFile, result)) {
    return error;
  }
  if (!summaryFile.empty()) {
    return writeFile(summaryFile, summary);
  }
  return std::nullopt;
}
