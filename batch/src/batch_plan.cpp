/*
 * Reads the batch tab's texts into a BatchPlan and walks the settings it describes.
 * readBatchPlan() turns texts into numbers and counts the planned runs, refusal() then judges the
 * sweeps and fixed rates, and walkWhile() visits the settings through eight nested loops. A
 * parameter that is not swept keeps its value from plan.fixed and its loop makes one pass. Call
 * refusal() before walking: it turns away steps with which a loop would not end.
 */
#include "batch/batch_plan.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <utility>

#include "batch/summary_file.h"
#include "input/entry_rules.h"
#include "input/text_conversion.h"

namespace {

constexpr const char* kDefaultFileName = "Taluvo_data.txt";

IntSweep readIntSweep(const SweepEntries& entries, TextReader& read) {
  // Left as constructed when not swept: the counter starts at 0, and the next one, 2, is above To
  // = 1, so the loop makes its single pass.
  IntSweep sweep;
  if (entries.swept) {
    sweep.swept = true;
    sweep.from = read.integer(entries.from);
    sweep.to = read.integer(entries.to);
    sweep.step = read.integer(entries.step);
  }
  return sweep;
}

RealSweep readRealSweep(const SweepEntries& entries, TextReader& read) {
  RealSweep sweep;
  if (entries.swept) {
    sweep.swept = true;
    sweep.from = toSingle(read.real(entries.from));
    // The tolerance is added in double and the sum is rounded once to single precision, the type
    // the counter is compared in.
    sweep.to = toSingle(read.real(entries.to) + kSweepTolerance);
    sweep.step = toSingle(read.real(entries.step));
  }
  return sweep;
}

// An entered rate, or the rate of an entered mean time.
double rate(const std::string& text, InputMode mode, TextReader& read) {
  const double entered = read.real(text);
  // A failed text yields no number worth converting. The 0.0 goes nowhere, since readBatchPlan
  // returns the problem instead of the plan.
  return read.failed() ? 0.0 : read.value(rateFromEntry(entered, mode));
}

std::optional<Problem> intSweepRefusal(const IntSweep& sweep, const std::string& name) {
  if (!sweep.swept) {
    return std::nullopt;
  }
  // A negative step gets past this test only when From lies above To. The first counter is then
  // already out of range and the loop makes no pass.
  if (sweep.step == 0 || (sweep.step < 0 && sweep.from <= sweep.to)) {
    return refusal("0<Step(" + name + ")にしてください！");
  }
  if (!sweepEnds(sweep)) {
    return refusal("Step(" + name + ")が小さすぎて範囲が終わりません！");
  }
  return std::nullopt;
}

// The loop takes the reciprocal of every rate it hands to a run. A fixed rate follows the rule
// of its field on the settings tab.
std::optional<Problem> rateRefusal(const RealSweep& sweep, double fixedRate,
                                   const std::string& name,
                                   std::optional<Problem> (*fixedRule)(double)) {
  if (!sweep.swept) {
    std::optional<Problem> problem = fixedRule(fixedRate);
    if (problem) {
      problem->fields.clear();  // the batch sends no field back
    }
    return problem;
  }
  // Written as a negated comparison so that a NaN is refused too.
  if (!(sweep.step > 0)) {
    return refusal("0<Step(" + name + ")にしてください！");
  }
  // With From and Step both above 0, no counter can be zero or negative, so each has a reciprocal.
  if (!(sweep.from > 0)) {
    return refusal("0<From(" + name + ")にしてください！");
  }
  if (!sweepEnds(sweep)) {
    return refusal("Step(" + name + ")が小さすぎて範囲が終わりません！");
  }
  return std::nullopt;
}

std::optional<Problem> checkBound(double rate) {
  return validRate(rate) ? std::nullopt : std::optional<Problem>(refusal(kUniformBoundsNotice));
}

// One loop of the walk: at the top of every pass a swept field takes the counter, an integer
// field truncated toward zero. The walk stops as soon as an inner loop says so (false).
template <class Inner>
bool sweepInt(const IntSweep& sweep, int& field, const Inner& inner) {
  for (float counter = firstCounter(sweep); counterInRange(sweep, counter);
       counter = nextCounter(sweep, counter)) {
    if (sweep.swept) {
      field = static_cast<int>(counter);
    }
    if (!inner()) {
      return false;
    }
  }
  return true;
}

template <class Inner>
bool sweepReal(const RealSweep& sweep, double& field, const Inner& inner) {
  for (float counter = firstCounter(sweep); counterInRange(sweep, counter);
       counter = nextCounter(sweep, counter)) {
    if (sweep.swept) {
      // Widening keeps the single-precision value: a counter of 0.1 reaches the run as about
      // 0.10000000149.
      field = counter;
    }
    if (!inner()) {
      return false;
    }
  }
  return true;
}

}  // namespace

ServiceModel BatchSetting::serviceModel() const {
  return serviceModelOf(service, serviceOrder);
}

// λ and μ are not among the values tested; BatchPlan::refusal() checks those.
bool BatchSetting::runnable() const {
  return settingRunnable(arrivalOrder, serviceOrder, windowCount, capacity, minRate, maxRate,
                         endTime);
}

// Turns rates into the mean times a run works with. Call runnable() first, as queueSetting does,
// because the capacity is converted here without a check of its own.
Expected<RunParameters> BatchSetting::runParameters() const {
  TextReader read;
  RunParameters p;
  p.serviceModel = serviceModel();
  p.windowCount = windowCount;
  p.capacity = Capacity::fromCount(capacity).value();
  p.meanInterarrivalTime = read.reciprocal(arrivalRate);
  p.meanServiceTime = read.reciprocal(serviceRate);
  // The bounds change places: rates from 0.25 to 0.5 give service times from 1/0.5 = 2 to 1/0.25 =
  // 4.
  p.shortestServiceTime = read.reciprocal(maxRate);
  p.longestServiceTime = read.reciprocal(minRate);
  if (p.serviceModel == ServiceModel::Uniform && !read.failed()) {
    // μ does not shape a uniform service: its mean time comes from the bounds.
    const Expected<double> meanTime = uniformMeanServiceTime(minRate, maxRate, InputMode::Rates);
    if (!meanTime) {
      return meanTime.problem();
    }
    p.meanServiceTime = *meanTime;
  }
  if (read.failed()) {
    return *read.problem();
  }
  p.arrivalOrder = arrivalOrder;
  p.serviceOrder = serviceOrder;
  p.endTime = endTime;
  return p;
}

// The reader remembers a failure, so the fields are read in a row and tested once near the end.
// For a swept parameter the fixed text is not read at all, so a bad entry there does not matter.
Expected<BatchPlan> readBatchPlan(const BatchEntries& entries) {
  const SettingsEntries& fixed = entries.settings;
  TextReader read;
  BatchPlan plan;
  BatchSetting& f = plan.fixed;
  BatchSweeps& s = plan.sweeps;
  plan.trialCount = read.integer(entries.trials);
  plan.fileName = entries.fileName.empty() ? kDefaultFileName : entries.fileName;
  // A result file that is a device or a pipe has no "beside" to put a summary in.
  std::error_code ignored;
  // The error_code form reports trouble through the status instead of throwing. A name with no
  // file behind it yet also gets a summary name.
  const auto status = std::filesystem::status(plan.fileName, ignored);
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
    plan.summaryFileName = plan.fileName + kSummarySuffix;
  }
  f.service = entries.service;
  plan.inputMode = fixed.inputMode;
  f.endTime = read.integer(fixed.endTime);

  const InputMode mode = plan.inputMode;
  const bool swap = boundsSwap(mode);
  s.arrivalOrder = readIntSweep(entries.sweep(SweepParameter::ArrivalOrder), read);
  if (!s.arrivalOrder.swept) {
    f.arrivalOrder = read.integer(fixed.arrivalOrder);
  }
  s.arrivalRate = readRealSweep(entries.sweep(SweepParameter::ArrivalRate), read);
  if (!s.arrivalRate.swept) {
    f.arrivalRate = rate(fixed.arrivalRate, mode, read);
  }
  s.serviceOrder = readIntSweep(entries.sweep(SweepParameter::ServiceOrder), read);
  if (!s.serviceOrder.swept) {
    f.serviceOrder = read.integer(fixed.serviceOrder);
  }
  s.serviceRate = readRealSweep(entries.sweep(SweepParameter::ServiceRate), read);
  if (!s.serviceRate.swept) {
    f.serviceRate = rate(fixed.serviceRate, mode, read);
  }
  s.minRate = readRealSweep(entries.sweep(SweepParameter::MinRate), read);
  if (!s.minRate.swept) {
    // When the bounds swap, the lowest rate comes from the longest time: times from 2 to 4 mean
    // rates from 0.25 to 0.5, so the minimum is read from the maximum's field.
    f.minRate = rate(swap ? fixed.maxService : fixed.minService, mode, read);
  }
  s.maxRate = readRealSweep(entries.sweep(SweepParameter::MaxRate), read);
  if (!s.maxRate.swept) {
    f.maxRate = rate(swap ? fixed.minService : fixed.maxService, mode, read);
  }
  s.windowCount = readIntSweep(entries.sweep(SweepParameter::WindowCount), read);
  if (!s.windowCount.swept) {
    f.windowCount = read.integer(fixed.windowCount);
  }
  s.capacity = readIntSweep(entries.sweep(SweepParameter::Capacity), read);
  if (!s.capacity.swept) {
    f.capacity = fixed.unbounded ? Capacity::kUnboundedCount : read.integer(fixed.capacity);
  }
  if (read.failed()) {
    return *read.problem();
  }

  // A negative trial count becomes 0, because saturatingProduct takes counts of 0 or more.
  // Example: 10 trials, 8 values of λ and 3 of s give 10 × 8 × 3 = 240 runs, including those of
  // settings that cannot run.
  plan.plannedRunCount = std::max(plan.trialCount, 0);
  for (const IntSweep* sweep : {&s.arrivalOrder, &s.serviceOrder, &s.windowCount, &s.capacity}) {
    plan.plannedRunCount = saturatingProduct(plan.plannedRunCount, plannedValueCount(*sweep));
  }
  for (const RealSweep* sweep : {&s.arrivalRate, &s.serviceRate, &s.minRate, &s.maxRate}) {
    plan.plannedRunCount = saturatingProduct(plan.plannedRunCount, plannedValueCount(*sweep));
  }
  return plan;
}

// Returns the first problem found, going through the parameters in loop order. Min. and Max. are
// checked whatever the service is, since runParameters() takes the reciprocal of all four rates
// for every setting.
std::optional<Problem> BatchPlan::refusal() const {
  const BatchSweeps& s = sweeps;
  const BatchSetting& f = fixed;
  std::optional<Problem> problem = intSweepRefusal(s.arrivalOrder, "r");
  if (!problem) {
    problem = rateRefusal(s.arrivalRate, f.arrivalRate, "λ", checkArrivalRate);
  }
  if (!problem) {
    problem = intSweepRefusal(s.serviceOrder, "k");
  }
  if (!problem) {
    problem = rateRefusal(s.serviceRate, f.serviceRate, "μ", checkServiceRate);
  }
  if (!problem) {
    problem = rateRefusal(s.minRate, f.minRate, "Min.", checkBound);
  }
  if (!problem) {
    problem = rateRefusal(s.maxRate, f.maxRate, "Max.", checkBound);
  }
  if (!problem) {
    problem = intSweepRefusal(s.windowCount, "s");
  }
  if (!problem) {
    problem = intSweepRefusal(s.capacity, "N");
  }
  if (problem) {
    return problem;
  }
  // The reciprocals of the fixed rates, taken once here so that a fault is found before the
  // result file is opened.
  const std::pair<const RealSweep*, double> rates[] = {{&s.arrivalRate, f.arrivalRate},
                                                       {&s.serviceRate, f.serviceRate},
                                                       {&s.maxRate, f.maxRate},
                                                       {&s.minRate, f.minRate}};
  TextReader read;
  for (const auto& [sweep, rate] : rates) {
    // Swept rates are left out, because their values are known only during the walk;
    // runParameters() takes their reciprocals there.
    if (!sweep->swept) {
      read.reciprocal(rate);
    }
  }
  return read.problem();
}

int BatchPlan::progressMaximum() const {
  return static_cast<int>(std::clamp<std::int64_t>(plannedRunCount, 0, INT_MAX));
}

void BatchPlan::walk(const std::function<void(const BatchSetting&)>& visit) const {
  walkWhile([&](const BatchSetting& setting) {
    visit(setting);
    return true;
  });
}

// Returns false when a visit stopped the walk and true when it ran to its end. The capacity
// changes fastest: with s from 1 to 2 and N from 5 to 6 the order is (1,5), (1,6), (2,5), (2,6).
bool BatchPlan::walkWhile(const std::function<bool(const BatchSetting&)>& visit) const {
  const BatchSweeps& s = sweeps;
  // The loops share this one setting, each writing its own field. visit gets a reference to it, so
  // a caller that keeps a setting must copy it.
  BatchSetting c = fixed;
  return sweepInt(s.arrivalOrder, c.arrivalOrder, [&] {
    return sweepReal(s.arrivalRate, c.arrivalRate, [&] {
      return sweepInt(s.serviceOrder, c.serviceOrder, [&] {
        return sweepReal(s.serviceRate, c.serviceRate, [&] {
          return sweepReal(s.minRate, c.minRate, [&] {
            return sweepReal(s.maxRate, c.maxRate, [&] {
              return sweepInt(s.windowCount, c.windowCount, [&] {
                return sweepInt(s.capacity, c.capacity, [&] { return visit(c); });
              });
            });
          });
        });
      });
    });
  });
}

bool BatchPlan::makesARun() const {
  // The visitor asks to go on while settings cannot run, so the walk stops at the first that can
  // and returns false, which the negation turns into true. The two counts come first to spare the
  // walk when there is nothing to run.
  return trialCount > 0 && plannedRunCount > 0 &&
         !walkWhile([](const BatchSetting& setting) { return !setting.runnable(); });
}
