// The merge of a sharded batch on damaged parts and records: bytes changed, cut or inserted,
// lines dropped, repeated, swapped or taken from the other shard (the record then signed anew,
// as a forger would). Whatever it is handed, the merge refuses, writing nothing, or writes
// exactly the file one process writes; it never crashes, hangs or asks for unbounded memory.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/batch_experiment.h"
#include "batch/sha256.h"
#include "batch/shard_merge.h"
#include "fuzz_input.h"

namespace {

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Quiet : public BatchDisplay {
 public:
  void trialMeasured(const ResultsTable& /*table*/) override {}
  void showNotice(const std::string& /*text*/) override {}
  void showProblem(const Problem& /*problem*/) override {}
};

// A small batch made once: two shards and the single-process file.
struct Fixture {
  std::string folder;
  std::string parts[2];
  std::string partBytes[2];
  std::string recordBytes[2];
  std::string single;

  Fixture() {
    folder = (std::filesystem::temp_directory_path() /
              ("taluvo_shard_merge_fuzz_" + std::to_string(::getpid())))
                 .string();
    std::filesystem::create_directories(folder);
    BatchEntries entries;
    entries.trials = "3";
    entries.settings.endTime = "15";
    entries.settings.unbounded = false;
    entries.settings.capacity = "4";
    entries.sweep(SweepParameter::WindowCount) = {true, "1", "2", "1"};
    const auto make = [&](const std::string& name, std::optional<Shard> shard) {
      entries.fileName = folder + "/" + name;
      Expected<BatchPlan> plan = readBatchPlan(entries);
      FUZZ_CHECK(plan.ok());
      Quiet display;
      NoBatchProgress progress;
      BatchExperiment experiment(std::move(*plan), IndependentStreams{7, 1, shard});
      FUZZ_CHECK(experiment.run(display, progress) == BatchOutcome::Done);
      return entries.fileName;
    };
    single = bytesOf(make("single.txt", std::nullopt));
    for (int i = 0; i < 2; ++i) {
      parts[i] = make("part" + std::to_string(i) + ".txt", Shard{i, 2});
      partBytes[i] = bytesOf(parts[i]);
      recordBytes[i] = bytesOf(shardRecordName(parts[i]));
    }
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start + 1));
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

// The record's end line signed anew over the lines before it.
std::string resigned(const std::string& record) {
  std::vector<std::string> lines = linesOf(record);
  std::size_t end = lines.size();
  while (end > 0 && lines[end - 1].rfind("end ", 0) != 0) {
    --end;
  }
  if (end == 0) {
    return record;
  }
  std::string before;
  for (std::size_t i = 0; i + 1 < end; ++i) {
    before += lines[i];
  }
  Sha256 digest;
  digest.update(before);
  std::string line = lines[end - 1];
  const std::size_t last = line.rfind(' ');
  line = line.substr(0, last + 1) + digest.hexDigest() + "\n";
  std::string text = before + line;
  for (std::size_t i = end; i < lines.size(); ++i) {
    text += lines[i];
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  FuzzInput in(data, size);
  std::string part[2] = {fixture.partBytes[0], fixture.partBytes[1]};
  std::string record[2] = {fixture.recordBytes[0], fixture.recordBytes[1]};
  const int edits = in.whole(1, 4);
  for (int e = 0; e < edits; ++e) {
    const int which = in.whole(0, 3);
    std::string& text = which < 2 ? record[which] : part[which - 2];
    const std::size_t at = text.empty() ? 0 : in.bits(2) % text.size();
    switch (in.whole(0, 6)) {
      case 0:  // a byte changed
        if (!text.empty()) {
          text[at] = static_cast<char>(in.bits(1));
        }
        break;
      case 1:  // bytes cut out
        text.erase(at, in.whole(1, 40));
        break;
      case 2:  // a byte put in
        text.insert(at, 1, static_cast<char>(in.bits(1)));
        break;
      case 3:  // the text cut short
        text.resize(at);
        break;
      default: {  // whole lines of a record dropped, repeated, swapped or taken from the other
        std::string& r = record[which % 2];
        std::vector<std::string> lines = linesOf(r);
        if (lines.empty()) {
          break;
        }
        const std::size_t i = in.bits(2) % lines.size();
        const std::size_t j = in.bits(2) % lines.size();
        const std::vector<std::string> other = linesOf(record[1 - which % 2]);
        switch (in.whole(0, 3)) {
          case 0:
            lines.erase(lines.begin() + static_cast<long>(i));
            break;
          case 1:
            lines.insert(lines.begin() + static_cast<long>(i), lines[j]);
            break;
          case 2:
            std::swap(lines[i], lines[j]);
            break;
          default:
            if (!other.empty()) {
              lines.insert(lines.begin() + static_cast<long>(i), other[j % other.size()]);
            }
            break;
        }
        r.clear();
        for (const std::string& line : lines) {
          r += line;
        }
        r = resigned(r);
        break;
      }
    }
  }
  for (int i = 0; i < 2; ++i) {
    write(fixture.parts[i], part[i]);
    write(shardRecordName(fixture.parts[i]), record[i]);
  }
  const std::string out = fixture.folder + "/merged.txt";
  std::filesystem::remove(out);
  fuzzContext() = "record 0:\n" + record[0] + "\nrecord 1:\n" + record[1];
  const std::optional<Problem> problem =
      mergeShards({fixture.parts[0], fixture.parts[1]}, out, std::string());
  if (problem) {
    FUZZ_CHECK(!problem->message.empty());
    FUZZ_CHECK(!std::filesystem::exists(out));
  } else {
    FUZZ_CHECK(bytesOf(out) == fixture.single);
  }
  return 0;
}
