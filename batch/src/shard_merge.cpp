#include "batch/shard_merge.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "batch/setting_summary.h"
#include "batch/summary_file.h"

namespace {

Problem unreadable(std::string message) {
  return {Problem::Kind::Unreadable, std::move(message), {}};
}

std::string shardName(std::int64_t index, std::int64_t count) {
  return "shard " + std::to_string(index) + "/" + std::to_string(count);
}

std::optional<Problem> checkComplete(const std::vector<ShardPart>& parts) {
  const ShardPart& first = parts.front();
  for (const ShardPart& part : parts) {
    if (part.fingerprint != first.fingerprint || part.shard.count != first.shard.count ||
        part.trialsPerSetting != first.trialsPerSetting) {
      return refusal(part.resultFile + " and " + first.resultFile +
                     " are parts of different batches (plan, seed or shard count differ)");
    }
  }
  const std::int64_t count = first.shard.count;
  std::vector<const ShardPart*> byIndex(static_cast<std::size_t>(count), nullptr);
  for (const ShardPart& part : parts) {
    if (part.shard.index < 0 || part.shard.index >= count) {
      return refusal(part.resultFile + ": " + shardName(part.shard.index, count) +
                     " is not a shard of this batch");
    }
    const ShardPart*& seen = byIndex[static_cast<std::size_t>(part.shard.index)];
    if (seen != nullptr) {
      return refusal(shardName(part.shard.index, count) + " is given twice: " + seen->resultFile +
                     " and " + part.resultFile);
    }
    seen = &part;
  }
  for (std::int64_t i = 0; i < count; ++i) {
    if (byIndex[static_cast<std::size_t>(i)] == nullptr) {
      return refusal(shardName(i, count) + " is missing");
    }
  }
  return std::nullopt;
}

std::optional<Problem> writeFile(const std::string& name, const std::string& bytes) {
  ReplacingFile file;
  if (file.open(name) != ReplacingFile::Opened::Yes) {
    return refusal("cannot create " + name);
  }
  file.write(bytes);
  if (!file.commit()) {
    return Problem{Problem::Kind::CannotWrite, "cannot write " + name, {}};
  }
  return std::nullopt;
}

// The summary of every setting, its runs gathered from the parts in plan order.
Expected<std::string> mergedSummary(const std::vector<ShardPart>& parts) {
  std::string text = summaryHeaderRow();
  std::optional<SettingTrials> trials;
  std::int64_t settingIndex = -1;
  for (const ShardPart& part : parts) {
    for (const ShardPart::Setting& setting : part.settings) {
      if (setting.index != settingIndex) {
        if (trials) {
          text += summaryRows(trials->summary());
        }
        settingIndex = setting.index;
        const Expected<RunParameters> parameters = setting.setting.runParameters();
        if (!parameters) {
          return unreadable(shardRecordName(part.resultFile) + ": " + parameters.problem().message);
        }
        trials.emplace(setting.setting, *parameters, computeTheory(*parameters),
                       setting.runs.front().index);
      }
      for (const ShardPart::Run& run : setting.runs) {
        trials->add(run.index, run.measured ? &*run.measured : nullptr);
      }
    }
  }
  if (trials) {
    text += summaryRows(trials->summary());
  }
  return text;
}

}  // namespace

std::optional<Problem> mergeShards(const std::vector<std::string>& names,
                                   const std::string& resultFile, const std::string& summaryFile) {
  if (names.empty()) {
    return refusal("no parts to merge");
  }
  std::vector<ShardPart> parts;
  for (const std::string& name : names) {
    Expected<ShardPart> part = readShardPart(name);
    if (!part) {
      return part.problem();
    }
    for (const ShardPart::Setting& setting : part->settings) {
      if (setting.runs.empty()) {
        return unreadable(shardRecordName(name) + ": a setting without runs");
      }
    }
    parts.push_back(std::move(*part));
  }
  if (auto problem = checkComplete(parts)) {
    return problem;
  }
  std::sort(parts.begin(), parts.end(),
            [](const ShardPart& a, const ShardPart& b) { return a.shard.index < b.shard.index; });
  std::string result;
  for (const ShardPart& part : parts) {
    std::ifstream in(part.resultFile, std::ios::binary);
    if (!in) {
      return unreadable("cannot read " + part.resultFile);
    }
    result.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Built in full before either file is touched: a part that cannot be read leaves both alone.
  Expected<std::string> summary =
      summaryFile.empty() ? Expected<std::string>(std::string()) : mergedSummary(parts);
  if (!summary) {
    return summary.problem();
  }
  if (auto problem = writeFile(resultFile, result)) {
    return problem;
  }
  if (!summaryFile.empty()) {
    return writeFile(summaryFile, *summary);
  }
  return std::nullopt;
}
