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
constexpr const char* kUniformBoundsNotice = "0<(Min.)<(Max.) にしてください！";

IntSweep readIntSweep(const SweepEntries& entries) {
  IntSweep sweep;
  if (entries.swept) {
    sweep.swept = true;
    sweep.from = textToInt(entries.from);
    sweep.to = textToInt(entries.to);
    sweep.step = textToInt(entries.step);
  }
  return sweep;
}

RealSweep readRealSweep(const SweepEntries& entries) {
  RealSweep sweep;
  if (entries.swept) {
    sweep.swept = true;
    sweep.from = toSingle(textToReal(entries.from));
    sweep.to = toSingle(textToReal(entries.to) + kSweepTolerance);
    sweep.step = toSingle(textToReal(entries.step));
  }
  return sweep;
}

double reciprocal(const std::string& text) {
  return checkedDivide(1.0, textToReal(text));
}

std::optional<std::string> intSweepRefusal(const IntSweep& sweep, const std::string& name) {
  if (!sweep.swept) {
    return std::nullopt;
  }
  if (sweep.step == 0 || (sweep.step < 0 && sweep.from <= sweep.to)) {
    return "0<Step(" + name + ")にしてください！";
  }
  if (!sweepEnds(sweep)) {
    return "Step(" + name + ")が小さすぎて範囲が終わりません！";
  }
  return std::nullopt;
}

// The loop takes the reciprocal of every rate it hands to a run.
std::optional<std::string> rateRefusal(const RealSweep& sweep, double fixedRate,
                                       const std::string& name, const char* fixedNotice) {
  if (!sweep.swept) {
    return fixedRate > 0 ? std::nullopt : std::optional<std::string>(fixedNotice);
  }
  if (!(sweep.step > 0)) {
    return "0<Step(" + name + ")にしてください！";
  }
  if (!(sweep.from > 0)) {
    return "0<From(" + name + ")にしてください！";
  }
  if (!sweepEnds(sweep)) {
    return "Step(" + name + ")が小さすぎて範囲が終わりません！";
  }
  return std::nullopt;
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

bool BatchSetting::runnable() const {
  // A capacity below −1 would run unbounded while the table and theory took it as finite.
  const bool capacityRunnable = capacity == -1 || capacity >= 1;
  return serviceOrder >= 1 && arrivalOrder >= 1 && windowCount >= 1 && capacityRunnable &&
         minRate < maxRate && endTime >= 1;
}

RunParameters BatchSetting::runParameters() const {
  RunParameters p;
  p.serviceModel = serviceModel();
  p.windowCount = windowCount;
  p.capacity = capacity;
  p.meanInterarrivalTime = checkedDivide(1.0, arrivalRate);
  p.meanServiceTime = checkedDivide(1.0, serviceRate);
  p.shortestServiceTime = checkedDivide(1.0, maxRate);
  p.longestServiceTime = checkedDivide(1.0, minRate);
  if (p.serviceModel == ServiceModel::Uniform) {
    // μ does not shape a uniform service: its mean time comes from the bounds.
    p.meanServiceTime = uniformMeanServiceTime(minRate, maxRate, InputMode::Rates);
  }
  p.arrivalOrder = arrivalOrder;
  p.serviceOrder = serviceOrder;
  p.endTime = endTime;
  return p;
}

BatchPlan readBatchPlan(const BatchEntries& entries) {
  const SettingsEntries& fixed = entries.settings;
  BatchPlan plan;
  BatchSetting& f = plan.fixed;
  BatchSweeps& s = plan.sweeps;
  plan.trialCount = textToInt(entries.trials);
  plan.fileName = entries.fileName.empty() ? kDefaultFileName : entries.fileName;
  // A result file that is a device or a pipe has no "beside" to put a summary in.
  std::error_code ignored;
  const auto status = std::filesystem::status(plan.fileName, ignored);
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
    plan.summaryFileName = plan.fileName + kSummarySuffix;
  }
  f.service = entries.service;
  plan.inputMode = fixed.inputMode;
  f.endTime = textToInt(fixed.endTime);

  // In mean times the shorter service time (Min.) belongs to the larger rate.
  const InputMode mode = plan.inputMode;
  const bool times = mode == InputMode::MeanTimes;
  s.arrivalOrder = readIntSweep(entries.sweep(SweepParameter::ArrivalOrder));
  if (!s.arrivalOrder.swept) {
    f.arrivalOrder = textToInt(fixed.arrivalOrder);
  }
  s.arrivalRate = readRealSweep(entries.sweep(SweepParameter::ArrivalRate));
  if (!s.arrivalRate.swept) {
    f.arrivalRate = rateFromEntry(textToReal(fixed.arrivalRate), mode);
  }
  s.serviceOrder = readIntSweep(entries.sweep(SweepParameter::ServiceOrder));
  if (!s.serviceOrder.swept) {
    f.serviceOrder = textToInt(fixed.serviceOrder);
  }
  s.serviceRate = readRealSweep(entries.sweep(SweepParameter::ServiceRate));
  if (!s.serviceRate.swept) {
    f.serviceRate = rateFromEntry(textToReal(fixed.serviceRate), mode);
  }
  s.minRate = readRealSweep(entries.sweep(SweepParameter::MinRate));
  if (!s.minRate.swept) {
    f.minRate = times ? reciprocal(fixed.maxService) : textToReal(fixed.minService);
  }
  s.maxRate = readRealSweep(entries.sweep(SweepParameter::MaxRate));
  if (!s.maxRate.swept) {
    f.maxRate = times ? reciprocal(fixed.minService) : textToReal(fixed.maxService);
  }
  s.windowCount = readIntSweep(entries.sweep(SweepParameter::WindowCount));
  if (!s.windowCount.swept) {
    f.windowCount = textToInt(fixed.windowCount);
  }
  s.capacity = readIntSweep(entries.sweep(SweepParameter::Capacity));
  if (!s.capacity.swept) {
    f.capacity = fixed.unbounded ? -1 : textToInt(fixed.capacity);
  }

  plan.plannedRunCount = std::max(plan.trialCount, 0);
  for (const IntSweep* sweep : {&s.arrivalOrder, &s.serviceOrder, &s.windowCount, &s.capacity}) {
    plan.plannedRunCount = saturatingProduct(plan.plannedRunCount, plannedValueCount(*sweep));
  }
  for (const RealSweep* sweep : {&s.arrivalRate, &s.serviceRate, &s.minRate, &s.maxRate}) {
    plan.plannedRunCount = saturatingProduct(plan.plannedRunCount, plannedValueCount(*sweep));
  }
  return plan;
}

std::optional<std::string> BatchPlan::refusal() const {
  const BatchSweeps& s = sweeps;
  const BatchSetting& f = fixed;
  std::optional<std::string> refusal = intSweepRefusal(s.arrivalOrder, "r");
  if (!refusal) {
    refusal = rateRefusal(s.arrivalRate, f.arrivalRate, "λ", "0<λにしてください！");
  }
  if (!refusal) {
    refusal = intSweepRefusal(s.serviceOrder, "k");
  }
  if (!refusal) {
    refusal = rateRefusal(s.serviceRate, f.serviceRate, "μ", "0<μにしてください！");
  }
  if (!refusal) {
    refusal = rateRefusal(s.minRate, f.minRate, "Min.", kUniformBoundsNotice);
  }
  if (!refusal) {
    refusal = rateRefusal(s.maxRate, f.maxRate, "Max.", kUniformBoundsNotice);
  }
  if (!refusal) {
    refusal = intSweepRefusal(s.windowCount, "s");
  }
  if (!refusal) {
    refusal = intSweepRefusal(s.capacity, "N");
  }
  return refusal;
}

int BatchPlan::progressMaximum() const {
  return static_cast<int>(std::clamp<std::int64_t>(plannedRunCount, 0, INT_MAX));
}

void BatchPlan::checkFixedReciprocals() const {
  const std::pair<const RealSweep*, double> rates[] = {{&sweeps.arrivalRate, fixed.arrivalRate},
                                                       {&sweeps.serviceRate, fixed.serviceRate},
                                                       {&sweeps.maxRate, fixed.maxRate},
                                                       {&sweeps.minRate, fixed.minRate}};
  for (const auto& [sweep, rate] : rates) {
    if (!sweep->swept) {
      checkedDivide(1.0, rate);
    }
  }
}

void BatchPlan::walk(const std::function<void(const BatchSetting&)>& visit) const {
  walkWhile([&](const BatchSetting& setting) {
    visit(setting);
    return true;
  });
}

bool BatchPlan::walkWhile(const std::function<bool(const BatchSetting&)>& visit) const {
  const BatchSweeps& s = sweeps;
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
  return trialCount > 0 && plannedRunCount > 0 &&
         !walkWhile([](const BatchSetting& setting) { return !setting.runnable(); });
}
