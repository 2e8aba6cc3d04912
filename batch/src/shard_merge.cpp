/*
 * Joins the result parts of one batch's shards into a single result file and, if asked for, a
 * summary. mergeShards() reads the record beside each part, sorts the parts by shard and checks
 * that they make one whole batch which agrees with its plan. Only then are the parts' bytes
 * compared with their recorded digests and joined, and the summary computed from the records.
 * Everything is built in memory before the outputs are opened. The order of the checks matters, as
 * later ones rely on what earlier ones have ruled out.
 */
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

// Outputs that would overwrite each other or what is being merged.
std::optional<Problem> checkOutputs(const std::vector<std::string>& parts,
                                    const std::string& resultFile, const std::string& summaryFile) {
  if (!summaryFile.empty() && sameFile(resultFile, summaryFile)) {
    return refusal("the summary and the result file are the same file, " + resultFile);
  }
  for (const std::string& part : parts) {
    // A part's record is read by the merge too, so an output may not replace it either. An empty
    // summary name means that no summary is wanted, and is passed over.
    for (const std::string& input : {part, shardRecordName(part)}) {
      for (const std::string* output : {&resultFile, &summaryFile}) {
        if (!output->empty() && sameFile(*output, input)) {
          return refusal(*output + " is " + input +
                         ", which is being merged: write the merge elsewhere");
        }
      }
    }
  }
  return std::nullopt;
}

// The parts, in shard order, make one whole batch: the same plan, each of its shards once.
std::optional<Problem> checkComplete(const std::vector<ShardPart>& parts, std::int64_t runs) {
  const ShardPart& first = parts.front();
  for (const ShardPart& part : parts) {
    // `runs` was counted from the first part's plan, so it can judge only parts with the same
    // fingerprint. This comes before the search for missing shards, so that an impossible count is
    // reported as such and not as a missing shard.
    if (part.fingerprint == first.fingerprint && part.shard.count > runs) {
      return refusal(part.resultFile + ": " + shardName(part.shard.index, part.shard.count) +
                     " cannot be: the batch has only " + std::to_string(runs) + " runs");
    }
  }
  for (const ShardPart& part : parts) {
    if (part.fingerprint != first.fingerprint || part.shard.count != first.shard.count) {
      return refusal(part.resultFile + " and " + first.resultFile +
                     " are parts of different batches (plan, seed or shard count differ)");
    }
  }
  // Index by index, without a table as long as the count (which a record may state large).
  const std::int64_t count = first.shard.count;
  // Indexes 0, 1, 3 make the third part find 3 where 2 is expected, so shard 2 is missing. Indexes
  // 0, 1, 1 make it find 1, so that shard is given twice. An index can fall below `expected` only
  // after the first part, as indexes start at 0, so parts[i - 1] exists and holds the same index.
  std::int64_t expected = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].shard.index > expected) {
      return refusal(shardName(expected, count) + " is missing");
    }
    if (parts[i].shard.index < expected) {
      return refusal(shardName(parts[i].shard.index, count) +
                     " is given twice: " + parts[i - 1].resultFile + " and " + parts[i].resultFile);
    }
    ++expected;
  }
  // Shards absent from the end leave no larger index behind to reveal them, so the count has to.
  if (expected < count) {
    return refusal(shardName(expected, count) + " is missing");
  }
  return std::nullopt;
}

// Every recorded setting is the plan's setting of that index, and holds exactly the runs of
// its shard's block that fall in it, in order. The parts are in shard order.
std::optional<Problem> checkAgainstPlan(const std::vector<ShardPart>& parts, std::int64_t runs) {
  const BatchPlan& plan = parts.front().plan;
  const std::int64_t trials = plan.trialCount;
  struct Entry {
    const ShardPart* part;
    const ShardPart::Setting* setting;
  };
  // The entries point into `parts`, which must stay unchanged while they are in use. A setting
  // that spans several shards has one entry for each of them, next to each other.
  std::vector<Entry> entries;
  for (const ShardPart& part : parts) {
    for (const ShardPart::Setting& setting : part.settings) {
      entries.push_back({&part, &setting});
    }
  }
  const auto wrong = [](const Entry& e, const std::string& what) {
    return unreadable(shardRecordName(e.part->resultFile) + ": setting " +
                      std::to_string(e.setting->index) + " " + what);
  };
  std::optional<Problem> problem;
  std::size_t next = 0;
  std::int64_t index = 0;
  // The plan is walked once beside the entries: `index` counts its settings and `next` the entries
  // already checked. Entries for the current setting are used up together, and those with a higher
  // index wait until the walk gets there.
  plan.walkWhile([&](const BatchSetting& setting) {
    for (; next < entries.size() && entries[next].setting->index <= index; ++next) {
      const Entry& e = entries[next];
      const auto [shardFirst, shardLast] = e.part->shard.runsOf(runs);
      // The runs of a setting and the block of a shard overlap here, each with its end exclusive.
      // With 2 settings of 4 trials and 3 shards, shard 1 has runs 2 to 4: setting 0 gets first 2
      // and last 4, so runs 2 and 3, and setting 1 gets first 4 and last 5, so run 4.
      const std::int64_t first = std::max(index * trials, shardFirst);
      const std::int64_t last = std::min((index + 1) * trials, shardLast);
      // An entry below `index` was passed by the walk, so it stands too late in its record. The
      // same index twice within one part is a repeated setting, whereas twice in different parts
      // is a setting split between shards.
      if (e.setting->index < index || (next > 0 && entries[next - 1].part == e.part &&
                                       entries[next - 1].setting->index == e.setting->index)) {
        problem = wrong(e, "is out of the plan's order");
      } else if (settingRecordText(e.setting->setting) != settingRecordText(setting)) {
        problem = wrong(e, "is not the plan's setting " + std::to_string(index));
      } else if (first >= last ||
                 static_cast<std::int64_t>(e.setting->runs.size()) != last - first) {
        problem = wrong(e, "does not hold the runs of " +
                               shardName(e.part->shard.index, e.part->shard.count) + " in it");
      } else {
        // The number of runs fits, but one could still be repeated in place of another, so each
        // index is checked as well.
        for (std::size_t i = 0; i < e.setting->runs.size() && !problem; ++i) {
          if (e.setting->runs[i].index != first + static_cast<std::int64_t>(i)) {
            problem =
                wrong(e, "holds run " + std::to_string(e.setting->runs[i].index) + " where run " +
                             std::to_string(first + static_cast<std::int64_t>(i)) + " belongs");
          }
        }
      }
      if (problem) {
        return false;
      }
    }
    ++index;
    return next < entries.size();
  });
  // The walk came to the plan's end with entries left over, so the first of them has an index the
  // plan does not reach.
  if (!problem && next < entries.size()) {
    problem = wrong(entries[next], "is beyond the plan's last setting");
  }
  return problem;
}

// The result part's bytes, as its record proves them.
Expected<std::string> provenPart(const ShardPart& part) {
  std::ifstream in(part.resultFile, std::ios::binary);
  if (!in) {
    return unreadable("cannot read " + part.resultFile);
  }
  std::string bytes;
  // The size is only what the record states, so the reservation stops at 1 GiB. A larger part
  // still fits, as the string grows while it is read.
  bytes.reserve(
      static_cast<std::size_t>(std::min<std::uint64_t>(part.resultDigest.size, 1u << 30)));
  bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes.size() != part.resultDigest.size) {
    return unreadable(part.resultFile + " holds " + std::to_string(bytes.size()) +
                      " bytes where its shard wrote " + std::to_string(part.resultDigest.size) +
                      ": it was changed or is another file");
  }
  // The bytes in memory are hashed, not the file a second time, so what is merged is exactly what
  // was checked even if the file changes meanwhile.
  Sha256 digest;
  digest.update(bytes);
  if (digest.hexDigest() != part.resultDigest.sha256) {
    return unreadable(part.resultFile +
                      " is not what its shard wrote (its SHA-256 differs): it was changed or is "
                      "another file");
  }
  return bytes;
}

// The summary of every setting, its runs gathered from the parts in plan order.
Expected<std::string> mergedSummary(const std::vector<ShardPart>& parts) {
  std::string text = summaryHeaderRow();
  std::optional<SettingTrials> trials;
  // No setting has this index, since checkAgainstPlan() refuses negative ones, so the first
  // setting starts a new summary.
  std::int64_t settingIndex = -1;
  for (const ShardPart& part : parts) {
    for (const ShardPart::Setting& setting : part.settings) {
      // A setting that ends one part and goes on in the next keeps its trials, so the runs of both
      // shards enter one summary. A new index closes the setting before it.
      if (setting.index != settingIndex) {
        if (trials) {
          text += summaryRows(trials->summary());
        }
        settingIndex = setting.index;
        const Expected<RunParameters> parameters = setting.setting.runParameters();
        if (!parameters) {
          return unreadable(shardRecordName(part.resultFile) + ": " + parameters.problem().message);
        }
        // The first run is there to take because mergeShards() has refused settings without runs.
        trials.emplace(setting.setting, *parameters, computeTheory(*parameters),
                       setting.runs.front().index);
      }
      for (const ShardPart::Run& run : setting.runs) {
        trials->add(run.index, run.measured ? &*run.measured : nullptr);
      }
    }
  }
  // The last setting has no successor to close it, so its rows are added here.
  if (trials) {
    text += summaryRows(trials->summary());
  }
  return text;
}

std::optional<Problem> cannotOpen(ReplacingFile::Opened why, const std::string& name) {
  if (why == ReplacingFile::Opened::InUse) {
    return refusal(name + " is in use: another batch or merge is writing it");
  }
  return refusal("cannot create " + name);
}

// Both files in place, or neither: what could not be written whole leaves both as they were.
std::optional<Problem> writeBoth(const std::string& resultFile, const std::string& result,
                                 const std::string& summaryFile, const std::string& summary) {
  ReplacingFile resultOut;
  ReplacingFile summaryOut;
  if (const auto opened = resultOut.open(resultFile); opened != ReplacingFile::Opened::Yes) {
    return cannotOpen(opened, resultFile);
  }
  if (!summaryFile.empty()) {
    if (const auto opened = summaryOut.open(summaryFile); opened != ReplacingFile::Opened::Yes) {
      // The result file was opened first and has to be given up when the summary cannot be opened.
      resultOut.abandon();
      return cannotOpen(opened, summaryFile);
    }
  }
  resultOut.write(result);
  summaryOut.write(summary);
  // Both are finished before either outcome is looked at, so neither file is committed until both
  // are known to be written whole.
  const bool resultWritten = resultOut.finishWriting();
  const bool summaryWritten = summaryOut.finishWriting();
  if (!resultWritten || !summaryWritten) {
    resultOut.abandon();
    summaryOut.abandon();
    return Problem{
        Problem::Kind::CannotWrite,
        "cannot write " + (resultWritten ? summaryFile : resultFile) + ": neither file was changed",
        {}};
  }
  // The result goes first, so a failure here can still abandon the summary before it is committed.
  if (!resultOut.commit()) {
    summaryOut.abandon();
    return Problem{Problem::Kind::CannotWrite, "cannot write " + resultFile, {}};
  }
  if (!summaryOut.commit()) {
    return Problem{Problem::Kind::CannotWrite, "cannot write " + summaryFile, {}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Problem> mergeShards(const std::vector<std::string>& names,
                                   const std::string& resultFile, const std::string& summaryFile) {
  if (names.empty()) {
    return refusal("no parts to merge");
  }
  // This needs only the names, so a clash is found before the records are read.
  if (auto problem = checkOutputs(names, resultFile, summaryFile)) {
    return problem;
  }
  std::vector<ShardPart> parts;
  for (const std::string& name : names) {
    Expected<ShardPart> part = readShardPart(name);
    if (!part) {
      return part.problem();
    }
    // mergedSummary() takes the first run of each setting, so every setting must have one.
    for (const ShardPart::Setting& setting : part->settings) {
      if (setting.runs.empty()) {
        return unreadable(shardRecordName(name) + ": a setting without runs");
      }
    }
    parts.push_back(std::move(*part));
  }
  // In shard order; parts given twice stay in the order given, for the message.
  std::stable_sort(parts.begin(), parts.end(), [](const ShardPart& a, const ShardPart& b) {
    return a.shard.index < b.shard.index;
  });
  const std::optional<std::int64_t> settings = settingCountOf(parts.front().plan);
  if (!settings) {
    return unreadable(shardRecordName(parts.front().resultFile) +
                      ": its plan has more settings than a batch can make");
  }
  // The count is at most 2^31 and the trial count was matched against an int while reading, so the
  // product stays below 2^62 and fits.
  const std::int64_t runs = *settings * parts.front().plan.trialCount;
  if (auto problem = checkComplete(parts, runs)) {
    return problem;
  }
  // The first part's plan and `runs` stand for every part here, which holds only once
  // checkComplete() has found the fingerprints and counts equal.
  if (auto problem = checkAgainstPlan(parts, runs)) {
    return problem;
  }
  std::string result;
  // Shards cover consecutive blocks of runs, so joining their parts in shard order keeps the runs
  // in order.
  for (const ShardPart& part : parts) {
    Expected<std::string> bytes = provenPart(part);
    if (!bytes) {
      return bytes.problem();
    }
    result += *bytes;
  }
  // Built in full before either file is touched: a part that cannot be read leaves both alone.
  Expected<std::string> summary =
      summaryFile.empty() ? Expected<std::string>(std::string()) : mergedSummary(parts);
  if (!summary) {
    return summary.problem();
  }
  return writeBoth(resultFile, result, summaryFile, *summary);
}
