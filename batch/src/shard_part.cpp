#include "batch/shard_part.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMagic = "taluvo-shard 1";

std::string hex(double x) {
  std::array<char, 40> text{};
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::hex).ptr;
  return std::string(text.data(), end);
}

bool readHex(const std::string& text, double& x) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, x, std::chars_format::hex);
  return error == std::errc() && ptr == end;
}

template <typename T>
bool readInt(const std::string& text, T& x) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, x);
  return error == std::errc() && ptr == end;
}

// FNV-1a, 64 bits: enough to tell the parts of different batches apart.
std::string fnv1a(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  std::array<char, 17> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), h, 16).ptr;
  return std::string(digits.data(), end);
}

std::string settingText(const BatchSetting& s) {
  return std::to_string(s.arrivalOrder) + ' ' + hex(s.arrivalRate) + ' ' +
         std::to_string(s.serviceOrder) + ' ' + hex(s.serviceRate) + ' ' + hex(s.minRate) + ' ' +
         hex(s.maxRate) + ' ' + std::to_string(s.windowCount) + ' ' + std::to_string(s.capacity) +
         ' ' + hex(s.endTime) + ' ' + std::to_string(static_cast<int>(s.service));
}

std::string sweepText(const IntSweep& s) {
  return s.swept
             ? std::to_string(s.from) + ':' + std::to_string(s.to) + ':' + std::to_string(s.step)
             : "-";
}

std::string sweepText(const RealSweep& s) {
  return s.swept ? hex(s.from) + ':' + hex(s.to) + ':' + hex(s.step) : "-";
}

std::string measuredText(const MeasuredResults& m) {
  std::string text = hex(m.simulatedTime) + ' ' + std::to_string(m.totalArrivals) + ' ' +
                     hex(m.emptyPercent) + ' ' + hex(m.lossPercent) + ' ' + hex(m.allBusyPercent) +
                     ' ' + std::to_string(m.windowBusyPercent.size());
  for (const double busy : m.windowBusyPercent) {
    text += ' ' + hex(busy);
  }
  for (const double x :
       {m.meanQueueLength, static_cast<double>(m.maxQueueLength), m.meanInSystem,
        static_cast<double>(m.maxInSystem), m.meanWait, m.maxWait, m.meanSojourn, m.maxSojourn}) {
    text += ' ' + hex(x);
  }
  return text;
}

bool readMeasured(std::istringstream& in, MeasuredResults& m) {
  std::string t[6];
  for (std::string& item : t) {
    in >> item;
  }
  std::size_t windows = 0;
  if (!readHex(t[0], m.simulatedTime) || !readInt(t[1], m.totalArrivals) ||
      !readHex(t[2], m.emptyPercent) || !readHex(t[3], m.lossPercent) ||
      !readHex(t[4], m.allBusyPercent) || !readInt(t[5], windows) || windows > 1u << 20) {
    return false;
  }
  m.windowBusyPercent.assign(windows, 0.0);
  std::string item;
  for (double& busy : m.windowBusyPercent) {
    if (!(in >> item) || !readHex(item, busy)) {
      return false;
    }
  }
  double maxQueue = 0.0;
  double maxInSystem = 0.0;
  for (double* x : {&m.meanQueueLength, &maxQueue, &m.meanInSystem, &maxInSystem, &m.meanWait,
                    &m.maxWait, &m.meanSojourn, &m.maxSojourn}) {
    if (!(in >> item) || !readHex(item, *x)) {
      return false;
    }
  }
  m.maxQueueLength = static_cast<int>(maxQueue);
  m.maxInSystem = static_cast<int>(maxInSystem);
  return !(in >> item);
}

bool readSetting(std::istringstream& in, BatchSetting& s) {
  std::string t[10];
  for (std::string& item : t) {
    if (!(in >> item)) {
      return false;
    }
  }
  int service = 0;
  std::string rest;
  const bool ok = readInt(t[0], s.arrivalOrder) && readHex(t[1], s.arrivalRate) &&
                  readInt(t[2], s.serviceOrder) && readHex(t[3], s.serviceRate) &&
                  readHex(t[4], s.minRate) && readHex(t[5], s.maxRate) &&
                  readInt(t[6], s.windowCount) && readInt(t[7], s.capacity) &&
                  readHex(t[8], s.endTime) && readInt(t[9], service) && service >= 0 &&
                  service <= 2 && !(in >> rest);
  s.service = static_cast<ServiceChoice>(service);
  return ok;
}

}  // namespace

std::pair<std::int64_t, std::int64_t> Shard::runsOf(std::int64_t runs) const {
  __extension__ using Wide = __int128;
  const auto bound = [&](std::int64_t i) {
    return static_cast<std::int64_t>(static_cast<Wide>(runs) * i / count);
  };
  return {bound(index), bound(index + 1)};
}

std::optional<Shard> parseShard(const std::string& text) {
  const std::size_t slash = text.find('/');
  Shard shard;
  if (slash == std::string::npos || !readInt(text.substr(0, slash), shard.index) ||
      !readInt(text.substr(slash + 1), shard.count) || shard.count < 1 || shard.index < 0 ||
      shard.index >= shard.count) {
    return std::nullopt;
  }
  return shard;
}

std::string planFingerprint(const BatchPlan& plan, std::uint32_t seed) {
  const BatchSweeps& w = plan.sweeps;
  const std::string text =
      settingText(plan.fixed) + '|' + sweepText(w.arrivalOrder) + '|' + sweepText(w.arrivalRate) +
      '|' + sweepText(w.serviceOrder) + '|' + sweepText(w.serviceRate) + '|' +
      sweepText(w.minRate) + '|' + sweepText(w.maxRate) + '|' + sweepText(w.windowCount) + '|' +
      sweepText(w.capacity) + '|' + std::to_string(plan.trialCount) + '|' + std::to_string(seed);
  return fnv1a(text);
}

ReplacingFile::Opened ShardRecordFile::open(const std::string& fileName,
                                            const std::string& fingerprint, const Shard& shard,
                                            int trialsPerSetting) {
  const ReplacingFile::Opened opened = file_.open(fileName);
  if (opened == ReplacingFile::Opened::Yes) {
    file_.write(std::string(kMagic) + "\nplan " + fingerprint + "\nshard " +
                std::to_string(shard.index) + ' ' + std::to_string(shard.count) + "\ntrials " +
                std::to_string(trialsPerSetting) + '\n');
  }
  return opened;
}

void ShardRecordFile::writeSetting(std::int64_t settingIndex, const BatchSetting& setting) {
  file_.write("setting " + std::to_string(settingIndex) + ' ' + settingText(setting) + '\n');
}

void ShardRecordFile::writeRun(std::int64_t runIndex,
                               const std::optional<MeasuredResults>& measured) {
  file_.write("run " + std::to_string(runIndex) + ' ' +
              (measured ? measuredText(*measured) : std::string("none")) + '\n');
}

bool ShardRecordFile::close(bool finished) {
  // The end line tells a finished shard from one that was stopped or cut short.
  if (finished) {
    file_.write("end\n");
  }
  return file_.commit();
}

Expected<ShardPart> readShardPart(const std::string& resultFile) {
  const std::string name = shardRecordName(resultFile);
  const auto unreadable = [](std::string message) {
    return Problem{Problem::Kind::Unreadable, std::move(message), {}};
  };
  std::ifstream file(name, std::ios::binary);
  if (!file) {
    return unreadable("cannot read " + name);
  }
  ShardPart part;
  part.resultFile = resultFile;
  const auto bad = [&](int line) {
    return unreadable(name + ": line " + std::to_string(line) + " is not a shard record");
  };
  std::string line;
  int number = 0;
  bool ended = false;
  while (std::getline(file, line)) {
    ++number;
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (ended) {
      return bad(number);  // nothing may follow the end line
    }
    if (number == 1) {
      if (line != kMagic) {
        return unreadable(name + " is not a shard record");
      }
    } else if (word == "plan" && number == 2) {
      in >> part.fingerprint;
    } else if (word == "shard" && number == 3) {
      if (!(in >> part.shard.index >> part.shard.count)) {
        return bad(number);
      }
    } else if (word == "trials" && number == 4) {
      if (!(in >> part.trialsPerSetting) || part.trialsPerSetting < 1) {
        return bad(number);
      }
    } else if (word == "setting" && number > 4) {
      ShardPart::Setting setting;
      if (!(in >> setting.index) || !readSetting(in, setting.setting)) {
        return bad(number);
      }
      part.settings.push_back(std::move(setting));
    } else if (word == "run" && !part.settings.empty()) {
      ShardPart::Run run;
      std::string what;
      if (!(in >> run.index)) {
        return bad(number);
      }
      const auto position = in.tellg();
      if (in >> what && what != "none") {
        in.seekg(position);
        MeasuredResults m;
        if (!readMeasured(in, m)) {
          return bad(number);
        }
        run.measured = std::move(m);
      }
      part.settings.back().runs.push_back(std::move(run));
    } else if (word == "end" && number > 4) {
      ended = true;
    } else {
      return bad(number);
    }
  }
  if (number < 4) {
    return unreadable(name + " is not a shard record");
  }
  if (!ended) {
    return unreadable(name + " is unfinished: its shard was stopped or did not end");
  }
  return part;
}
