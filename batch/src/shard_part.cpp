/*
 * Writes what a shard ran as a text record, one item to a line, and reads such a record back with
 * strict checks. A record opens with four lines in fixed order (format mark, plan with
 * fingerprint, shard, trials), goes on with settings that are each followed by their runs, and
 * closes with an end line if the shard finished. Each line before the end is fed to a running
 * SHA-256 by the writer and the reader alike, and the end line states that digest together with
 * the size and digest of the result part. The text made for a plan also yields its fingerprint, so
 * writing and reading functions must change in step.
 */
#include "batch/shard_part.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The first line of a record, compared as a whole on reading: after a change here, records written
// before are refused.
constexpr const char* kMagic = "taluvo-shard 2";
// Settings a plan may span before a record of it is taken for a damaged one.
constexpr std::int64_t kMostSettings = std::int64_t{1} << 31;

// Hexadecimal digits give the exact binary value, so a number reads back unchanged. For example,
// 0.1 is written as 1.999999999999ap-4, without a leading 0x.
std::string hex(double x) {
  std::array<char, 40> text{};
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::hex).ptr;
  return std::string(text.data(), end);
}

// The whole text must be the number: an empty text or trailing characters fail.
bool readHex(const std::string& text, double& x) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, x, std::chars_format::hex);
  return error == std::errc() && ptr == end;
}

// As strict as readHex(), and a number too large for T fails too. For an unsigned T, a minus sign
// is refused.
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
    // Without the cast, a negative char would be sign-extended and change the upper bits as well.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  // Sixteen digits are the most that 64 bits need; leading zeros are not written.
  std::array<char, 17> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), h, 16).ptr;
  return std::string(digits.data(), end);
}

// Ten fields parted by single spaces, in the order readSetting() expects. The plan's fingerprint
// and the merge's comparison of settings also rest on this text, so a change of format changes
// them too.
std::string settingText(const BatchSetting& s) {
  return std::to_string(s.arrivalOrder) + ' ' + hex(s.arrivalRate) + ' ' +
         std::to_string(s.serviceOrder) + ' ' + hex(s.serviceRate) + ' ' + hex(s.minRate) + ' ' +
         hex(s.maxRate) + ' ' + std::to_string(s.windowCount) + ' ' + std::to_string(s.capacity) +
         ' ' + hex(s.endTime) + ' ' + std::to_string(static_cast<int>(s.service));
}

// A sweep from 1 to 5 by 2 becomes "1:5:2". The dash for an unswept parameter cannot be mistaken
// for one, as it has no colons.
std::string sweepText(const IntSweep& s) {
  return s.swept
             ? std::to_string(s.from) + ':' + std::to_string(s.to) + ':' + std::to_string(s.step)
             : "-";
}

std::string sweepText(const RealSweep& s) {
  return s.swept ? hex(s.from) + ':' + hex(s.to) + ':' + hex(s.step) : "-";
}

// The number of windows stands before their values, so that readMeasured() can compare it with the
// setting's before it reads them.
std::string measuredText(const MeasuredResults& m) {
  std::string text = hex(m.simulatedTime) + ' ' + std::to_string(m.totalArrivals) + ' ' +
                     hex(m.emptyPercent) + ' ' + hex(m.lossPercent) + ' ' + hex(m.allBusyPercent) +
                     ' ' + std::to_string(m.windowBusyPercent.size());
  for (const double busy : m.windowBusyPercent) {
    text += ' ' + hex(busy);
  }
  // The two maxima are counts but are written as hexadecimal reals like their neighbours;
  // readCount() turns them back into ints.
  for (const double x :
       {m.meanQueueLength, static_cast<double>(m.maxQueueLength), m.meanInSystem,
        static_cast<double>(m.maxInSystem), m.meanWait, m.maxWait, m.meanSojourn, m.maxSojourn}) {
    text += ' ' + hex(x);
  }
  if (m.waits) {
    // The spread of the waits, after a mark so that a record without it still reads.
    const WaitMeasures& w = *m.waits;
    text += " w " + hex(w.waitedShare);
    for (const double percentile : w.percentiles) {
      text += ' ' + hex(percentile);
    }
    text += ' ' + hex(w.serviceLevelTarget) + ' ' + hex(w.serviceLevel);
  }
  return text;
}

// Whether `x` holds a count that fits an int.
bool readCount(const std::string& text, int& count) {
  double x = 0.0;
  // The range is tested before the conversion, because casting a double that does not fit an int
  // is undefined. Written with a negation, the test refuses NaN too, and the last condition
  // refuses fractions such as 2.5.
  if (!readHex(text, x) || !(x >= 0.0 && x <= INT_MAX) || x != std::floor(x)) {
    return false;
  }
  count = static_cast<int>(x);
  return true;
}

// The measured values of a run of a setting with `windows` windows, from a line of
// `lineLength` characters.
bool readMeasured(std::istringstream& in, int windows, std::size_t lineLength, MeasuredResults& m) {
  std::string t[6];
  // The reads are not checked one by one: an item missing from a short line stays empty, and an
  // empty text fails in readHex() or readInt() below.
  for (std::string& item : t) {
    in >> item;
  }
  int stated = 0;
  // Each window takes at least a space and one character, so a line of 100 characters has room for
  // at most 50. Testing this before the vector is sized keeps a damaged count from claiming a huge
  // block of memory. A negative count becomes a huge one when cast to unsigned, so it fails here
  // as well.
  if (!readHex(t[0], m.simulatedTime) || !readInt(t[1], m.totalArrivals) ||
      !readHex(t[2], m.emptyPercent) || !readHex(t[3], m.lossPercent) ||
      !readHex(t[4], m.allBusyPercent) || !readInt(t[5], stated) || stated != windows ||
      static_cast<std::size_t>(windows) > lineLength / 2) {
    return false;
  }
  m.windowBusyPercent.assign(static_cast<std::size_t>(windows), 0.0);
  std::string item;
  for (double& busy : m.windowBusyPercent) {
    if (!(in >> item) || !readHex(item, busy)) {
      return false;
    }
  }
  std::string maxQueue;
  std::string maxInSystem;
  if (!(in >> item) || !readHex(item, m.meanQueueLength) || !(in >> maxQueue) ||
      !readCount(maxQueue, m.maxQueueLength) || !(in >> item) || !readHex(item, m.meanInSystem) ||
      !(in >> maxInSystem) || !readCount(maxInSystem, m.maxInSystem)) {
    return false;
  }
  for (double* x : {&m.meanWait, &m.maxWait, &m.meanSojourn, &m.maxSojourn}) {
    if (!(in >> item) || !readHex(item, *x)) {
      return false;
    }
  }
  // A line that ends here has no spread of the waits, which is valid and leaves `waits` unset.
  if (!(in >> item)) {
    return true;
  }
  if (item != "w") {
    return false;
  }
  WaitMeasures& w = m.waits.emplace();
  // The writer loops over the percentiles while this list names four of them, so a change in their
  // number has to be made here too.
  for (double* x : {&w.waitedShare, &w.percentiles[0], &w.percentiles[1], &w.percentiles[2],
                    &w.percentiles[3], &w.serviceLevelTarget, &w.serviceLevel}) {
    if (!(in >> item) || !readHex(item, *x)) {
      return false;
    }
  }
  // Success means that the line ends here; any further item makes it invalid.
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
  // All ten items must read in full and no eleventh may follow. The service choice must be 0 to 2,
  // so a choice numbered 3 would be refused until this bound is raised.
  const bool ok = readInt(t[0], s.arrivalOrder) && readHex(t[1], s.arrivalRate) &&
                  readInt(t[2], s.serviceOrder) && readHex(t[3], s.serviceRate) &&
                  readHex(t[4], s.minRate) && readHex(t[5], s.maxRate) &&
                  readInt(t[6], s.windowCount) && readInt(t[7], s.capacity) &&
                  readHex(t[8], s.endTime) && readInt(t[9], service) && service >= 0 &&
                  service <= 2 && !(in >> rest);
  s.service = static_cast<ServiceChoice>(service);
  return ok;
}

// Empty pieces are kept: "a||b" gives three pieces and an empty text gives one. The callers can
// therefore test the number of pieces to find a missing or surplus separator.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// Real sweeps hold floats, written after widening to double, so a genuine value survives the way
// back to float unchanged. The double nearest 0.1 does not and is refused, as is NaN, which is
// unequal to itself.
bool readSingle(const std::string& text, float& x) {
  double wide = 0.0;
  if (!readHex(text, wide) || static_cast<double>(static_cast<float>(wide)) != wide) {
    return false;
  }
  x = static_cast<float>(wide);
  return true;
}

// "-" for a parameter that is not swept, else from:to:step, each read by `read`.
template <class Sweep, class Read>
bool readSweep(const std::string& text, Sweep& sweep, Read read) {
  // `sweep` is left just as the caller passed it.
  if (text == "-") {
    return true;
  }
  const std::vector<std::string> t = split(text, ':');
  sweep.swept = true;
  return t.size() == 3 && read(t[0], sweep.from) && read(t[1], sweep.to) && read(t[2], sweep.step);
}

bool readSweep(const std::string& text, IntSweep& sweep) {
  return readSweep(text, sweep, [](const std::string& item, int& x) { return readInt(item, x); });
}

bool readSweep(const std::string& text, RealSweep& sweep) {
  return readSweep(text, sweep, readSingle);
}

// The plan and seed of planText(); false for any other text, and for a plan no batch runs.
bool readPlan(const std::string& text, BatchPlan& plan, std::uint32_t& seed) {
  const std::vector<std::string> t = split(text, '|');
  // One piece for the fixed setting, eight for the sweeps, one for the trial count and one for the
  // seed. The plan is filled in while reading, so it is of use only when the result is true.
  if (t.size() != 11) {
    return false;
  }
  std::istringstream fixed(t[0]);
  BatchSweeps& w = plan.sweeps;
  if (!readSetting(fixed, plan.fixed) || !readSweep(t[1], w.arrivalOrder) ||
      !readSweep(t[2], w.arrivalRate) || !readSweep(t[3], w.serviceOrder) ||
      !readSweep(t[4], w.serviceRate) || !readSweep(t[5], w.minRate) ||
      !readSweep(t[6], w.maxRate) || !readSweep(t[7], w.windowCount) ||
      !readSweep(t[8], w.capacity) || !readInt(t[9], plan.trialCount) || plan.trialCount < 1 ||
      !readInt(t[10], seed)) {
    return false;
  }
  // A batch refuses such a plan before it writes anything.
  return !plan.refusal();
}

}  // namespace

// Bound i is runs * i / count, rounded down, and each block ends where the next begins, so no run
// is left out or done twice. Ten runs in three shards give 0 to 3, 3 to 6 and 6 to 10, the second
// number being the first run past the block. The product is taken in 128 bits because it can
// exceed 64, and `count` must not be 0.
std::pair<std::int64_t, std::int64_t> Shard::runsOf(std::int64_t runs) const {
  __extension__ using Wide = __int128;
  const auto bound = [&](std::int64_t i) {
    return static_cast<std::int64_t>(static_cast<Wide>(runs) * i / count);
  };
  return {bound(index), bound(index + 1)};
}

// Indexes start at 0: "0/3" to "2/3" are accepted, "3/3" is not. A second slash stays in the
// count's text, where readInt() refuses it.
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

// The order of the pieces is the one readPlan() expects. The seed is among them, so the same plan
// with another seed gets another fingerprint in practice.
std::string planText(const BatchPlan& plan, std::uint32_t seed) {
  const BatchSweeps& w = plan.sweeps;
  return settingText(plan.fixed) + '|' + sweepText(w.arrivalOrder) + '|' +
         sweepText(w.arrivalRate) + '|' + sweepText(w.serviceOrder) + '|' +
         sweepText(w.serviceRate) + '|' + sweepText(w.minRate) + '|' + sweepText(w.maxRate) + '|' +
         sweepText(w.windowCount) + '|' + sweepText(w.capacity) + '|' +
         std::to_string(plan.trialCount) + '|' + std::to_string(seed);
}

std::string planFingerprint(const BatchPlan& plan, std::uint32_t seed) {
  return fnv1a(planText(plan, seed));
}

std::string settingRecordText(const BatchSetting& setting) {
  return settingText(setting);
}

std::optional<std::int64_t> settingCountOf(const BatchPlan& plan) {
  // The count the sweeps plan, a little off where single-precision counters drift, tells a
  // plan too large to walk before the walk.
  const BatchSweeps& w = plan.sweeps;
  std::int64_t planned = 1;
  for (const IntSweep* sweep : {&w.arrivalOrder, &w.serviceOrder, &w.windowCount, &w.capacity}) {
    planned = saturatingProduct(planned, plannedValueCount(*sweep));
  }
  for (const RealSweep* sweep : {&w.arrivalRate, &w.serviceRate, &w.minRate, &w.maxRate}) {
    planned = saturatingProduct(planned, plannedValueCount(*sweep));
  }
  // Twice the limit leaves room for a planned count that is a little too high; the walk below
  // applies the limit itself.
  if (planned > 2 * kMostSettings) {
    return std::nullopt;
  }
  std::int64_t settings = 0;
  // The walk is told to stop at the first setting beyond the limit, so exactly 2^31 settings still
  // give a count.
  const bool walked =
      plan.walkWhile([&settings](const BatchSetting&) { return ++settings <= kMostSettings; });
  return walked ? std::optional<std::int64_t>(settings) : std::nullopt;
}

ReplacingFile::Opened ShardRecordFile::open(const std::string& fileName, const BatchPlan& plan,
                                            std::uint32_t seed, const Shard& shard) {
  const ReplacingFile::Opened opened = file_.open(fileName);
  // The digest starts together with the header, so it covers the record from its first byte. It
  // exists only after a successful open, which must therefore come before any other write.
  if (opened == ReplacingFile::Opened::Yes) {
    digest_ = std::make_unique<Sha256>();
    write(std::string(kMagic) + "\nplan " + planFingerprint(plan, seed) + ' ' +
          planText(plan, seed) + "\nshard " + std::to_string(shard.index) + ' ' +
          std::to_string(shard.count) + "\ntrials " + std::to_string(plan.trialCount) + '\n');
  }
  return opened;
}

// Lines go to the file and the digest together; one written around this function would make the
// reader find the record changed.
void ShardRecordFile::write(const std::string& line) {
  file_.write(line);
  digest_->update(line);
}

// This must come before the setting's runs, since the reader gives each run to the last setting it
// has read.
void ShardRecordFile::writeSetting(std::int64_t settingIndex, const BatchSetting& setting) {
  write("setting " + std::to_string(settingIndex) + ' ' + settingText(setting) + '\n');
}

void ShardRecordFile::writeRun(std::int64_t runIndex,
                               const std::optional<MeasuredResults>& measured) {
  // A run without measurements still gets a line, so the run indexes in a record have no gaps for
  // the merge to refuse.
  write("run " + std::to_string(runIndex) + ' ' +
        (measured ? measuredText(*measured) : std::string("none")) + '\n');
}

bool ShardRecordFile::close(bool finished, const std::string& resultPart) {
  // The end line tells a finished shard from one that was stopped or cut short, and proves
  // both the record and its part.
  if (finished) {
    // The part is read back from its file, so it must be written out in full before this call.
    const std::optional<FileDigest> part = digestOfFile(resultPart);
    if (!part) {
      file_.abandon();
      return false;
    }
    // The digest is taken before the end line is written, as that line cannot contain a digest of
    // itself.
    const std::string record = digest_->hexDigest();
    write("end " + std::to_string(part->size) + ' ' + part->sha256 + ' ' + record + '\n');
  }
  // A shard that did not finish is committed too, but without an end line, and readShardPart()
  // refuses it as unfinished.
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
  const auto bad = [&](std::int64_t line) {
    return unreadable(name + ": line " + std::to_string(line) + " is not a shard record");
  };
  Sha256 digest;
  std::string line;
  std::int64_t number = 0;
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
        return unreadable(name + " is not a shard record of this version of Taluvo");
      }
    } else if (word == "plan" && number == 2) {
      std::string text;
      // The plan's text contains spaces, so it is taken as the rest of the line after the
      // fingerprint.
      if (!(in >> part.fingerprint) || !std::getline(in >> std::ws, text) ||
          !readPlan(text, part.plan, part.seed)) {
        return bad(number);
      }
      // The fingerprint is computed anew from the plan as it was understood, not from the text, so
      // a plan that reads back differently is caught.
      if (planFingerprint(part.plan, part.seed) != part.fingerprint) {
        return unreadable(name + ": the plan does not match its fingerprint");
      }
    } else if (word == "shard" && number == 3) {
      std::string index;
      std::string count;
      std::string rest;
      if (!(in >> index >> count) || (in >> rest) || !readInt(index, part.shard.index) ||
          !readInt(count, part.shard.count) || part.shard.count < 1 || part.shard.index < 0 ||
          part.shard.index >= part.shard.count) {
        return bad(number);
      }
    } else if (word == "trials" && number == 4) {
      std::string trials;
      std::string rest;
      int count = 0;
      if (!(in >> trials) || (in >> rest) || !readInt(trials, count)) {
        return bad(number);
      }
      // The trial count is stated twice, here and in the plan, and the two must agree.
      if (count != part.plan.trialCount) {
        std::string message = name + ": its trials (";
        message += trials + ") are not its plan's (" + std::to_string(part.plan.trialCount) + ")";
        return unreadable(message);
      }
    } else if (word == "setting" && number > 4) {
      ShardPart::Setting setting;
      std::string index;
      if (!(in >> index) || !readInt(index, setting.index) || !readSetting(in, setting.setting)) {
        return bad(number);
      }
      part.settings.push_back(std::move(setting));
    } else if (word == "run" && !part.settings.empty()) {
      ShardPart::Run run;
      std::string index;
      std::string what;
      if (!(in >> index) || !readInt(index, run.index)) {
        return bad(number);
      }
      // The next item is either "none" or already the first measured value. In the second case the
      // stream goes back to this position, so that readMeasured() sees the values from the start.
      const auto position = in.tellg();
      if (!(in >> what)) {
        return bad(number);
      }
      if (what != "none") {
        in.seekg(position);
        MeasuredResults m;
        // The setting that the run belongs to tells how many window values the line must have.
        if (!readMeasured(in, part.settings.back().setting.windowCount, line.size(), m)) {
          return bad(number);
        }
        run.measured = std::move(m);
      } else if (in >> what) {
        return bad(number);
      }
      part.settings.back().runs.push_back(std::move(run));
    } else if (word == "end" && number > 4) {
      std::string size;
      std::string record;
      std::string rest;
      if (!(in >> size >> part.resultDigest.sha256 >> record) || (in >> rest) ||
          !readInt(size, part.resultDigest.size)) {
        return bad(number);
      }
      // The end line has not been added to the digest yet, so this covers the same lines that the
      // writer had hashed when it took its digest.
      if (record != digest.hexDigest()) {
        return unreadable(name + " was changed after its shard wrote it");
      }
      ended = true;
    } else {
      return bad(number);
    }
    // getline() drops the line break, which the writer did hash, so it is put back here.
    digest.update(line);
    digest.update("\n");
  }
  // The file ended within the four opening lines; an empty file comes here too.
  if (number < 4) {
    return unreadable(name + " is not a shard record");
  }
  if (!ended) {
    return unreadable(name + " is unfinished: its shard was stopped or did not end");
  }
  return part;
}
