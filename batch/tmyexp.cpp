/*
 * Runs simulations over every combination of the swept parameters and writes the results to a text
 * file. RunBatch reads the entries into members, refuses unusable ones, opens the file and starts
 * Walk, whose nested loops overwrite the parameter members before calling RunSetting. That skips
 * combinations that cannot run, and otherwise performs the trials and passes each to WriteTrial.
 * The members are thus the shared state: SettingIsRunnable, SettingParameters and WriteTrial read
 * whatever values the loops have just set, so they are meaningful only inside the walk.
 */
#include "batch/tmyexp.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <new>
#include <utility>

#include "batch/trial_display.h"
#include "engine/q_base.h"
#include "engine/text_conversion.h"
#include "results/results_table.h"

namespace {

constexpr const char* kDefaultFileName = "Taluvo_data.txt";

// Raised when the result file stops taking what is written; ends the walk.
struct WriteFailure {};

// Texts of a sweep that is switched off are not converted; its bounds keep their defaults.
IntSweep ReadIntSweep(const SweepEntries& entries) {
  IntSweep sweep;
  if (entries.swept) {
    sweep.swept = true;
    sweep.from = TextToInt(entries.from);
    sweep.to = TextToInt(entries.to);
    sweep.step = TextToInt(entries.step);
  }
  return sweep;
}

RealSweep ReadRealSweep(const SweepEntries& entries) {
  RealSweep sweep;
  if (entries.swept) {
    sweep.swept = true;
    sweep.from = ToSingle(TextToReal(entries.from));
    // The tolerance is added in double, before narrowing, so that rounding in the float counter
    // need not cost the sweep its last value.
    sweep.to = ToSingle(TextToReal(entries.to) + SweepTolerance);
    sweep.step = ToSingle(TextToReal(entries.step));
  }
  return sweep;
}

double Reciprocal(const std::string& text) {
  return CheckedDivide(1.0, TextToReal(text));
}

// A fixed rate as entered, or the rate that belongs to an entered mean time.
double FixedRate(const std::string& text, InputMode mode) {
  return mode == InputMode::Rates ? TextToReal(text) : Reciprocal(text);
}

std::optional<std::string> IntSweepRefusal(const IntSweep& sweep, const std::string& name) {
  if (!sweep.swept) {
    return std::nullopt;
  }
  // A negative step passes only when From exceeds To, a range for which the planned count is 0. A
  // zero step is refused in either case.
  if (sweep.step == 0 || (sweep.step < 0 && sweep.from <= sweep.to)) {
    return "0<Step(" + name + ")にしてください！";
  }
  // The counter is a float, so even an integer step can be lost: 16777216 + 1 rounds back to
  // 16777216 and the loop would never finish.
  if (!SweepEnds(sweep)) {
    return "Step(" + name + ")が小さすぎて範囲が終わりません！";
  }
  return std::nullopt;
}

// The loop takes the reciprocal of every rate it hands to a run.
std::optional<std::string> RateRefusal(const RealSweep& sweep, double fixedRate,
                                       const std::string& name, const char* fixedMessage) {
  if (!sweep.swept) {
    return fixedRate > 0 ? std::nullopt : std::optional<std::string>(fixedMessage);
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(sweep.step > 0)) {
    return "0<Step(" + name + ")にしてください！";
  }
  // The bound is tested after narrowing: an entry of 1e-50 is 0 as a float and is refused. With a
  // positive start and step, later counter values are positive as well.
  if (!(sweep.from > 0)) {
    return "0<From(" + name + ")にしてください！";
  }
  if (!SweepEnds(sweep)) {
    return "Step(" + name + ")が小さすぎて範囲が終わりません！";
  }
  return std::nullopt;
}

// One loop of the walk: at the top of every pass a swept field takes the counter, an integer
// field truncated toward zero.
template <class Inner>
void SweepInt(const IntSweep& sweep, int& field, const Inner& inner) {
  for (float counter = FirstCounter(sweep); CounterInRange(sweep, counter);
       counter = NextCounter(sweep, counter)) {
    if (sweep.swept) {
      field = static_cast<int>(counter);
    }
    inner();
  }
}

template <class Inner>
void SweepReal(const RealSweep& sweep, double& field, const Inner& inner) {
  for (float counter = FirstCounter(sweep); CounterInRange(sweep, counter);
       counter = NextCounter(sweep, counter)) {
    if (sweep.swept) {
      // The float is widened as it is, so a counter of 0.1 gives the field 0.10000000149011612,
      // not the double nearest to 0.1.
      field = counter;
    }
    inner();
  }
}

// The captions and theory of a setting whose run measured nothing.
ResultsTable UnmeasuredTable(const SimParameters& parameters) {
  MeasuredResults nothing;
  // SettingIsRunnable has already required at least one window, so the conversion to an unsigned
  // size cannot wrap.
  nothing.windowBusyPercent.assign(static_cast<std::size_t>(parameters.windowCount), 0.0);
  return BuildResultsTable(parameters, nothing, ComputeTheory(parameters));
}

}  // namespace

BatchOutcome Tmyexp::RunBatch(const BatchEntries& entries, RunDisplay& display,
                              BatchProgress& progress) {
  ReadSettings(entries);
  if (const auto refusal = Refusal()) {
    display.ShowNotice(*refusal);
    return BatchOutcome::Refused;
  }
  // Comes before the file is opened, so a division that throws here leaves the result file
  // untouched.
  CheckFixedReciprocals();
  if (!resultFile_.Open(fileName)) {
    display.ShowNotice("結果ファイル「" + fileName + "」を作成できません");
    return BatchOutcome::Refused;
  }
  progress.SetRange(ProgressMaximum());

  TrialDisplay trialDisplay(display);
  try {
    Walk([&] { RunSetting(trialDisplay, progress); });
  } catch (const WriteFailure&) {
    // Reported below, with a failure of the final write.
  } catch (const std::bad_alloc&) {
    resultFile_.Close();
    display.ShowNotice("Memory Allocation Error!!!!");
    return BatchOutcome::OutOfMemory;
  } catch (...) {
    // The file is closed before the exception travels on to the caller.
    resultFile_.Close();
    throw;
  }
  // A WriteFailure also arrives here, so the file is closed on that path too.
  if (!resultFile_.Close()) {
    display.ShowNotice("結果ファイル「" + fileName + "」に書き込めません");
    return BatchOutcome::WriteFailed;
  }
  return BatchOutcome::Done;
}

void Tmyexp::ReadSettings(const BatchEntries& entries) {
  assert(entries.serviceModelIndex >= -1 && entries.serviceModelIndex <= 2);
  const SingleRunEntries& fixed = entries.settings;
  trialCount = TextToInt(entries.trials);
  fileName = entries.fileName.empty() ? kDefaultFileName : entries.fileName;
  // Index -1 maps to the enumerator with value 0, and 0 to 2 map to 1 to 3; the assertion guards
  // this range before the cast.
  serviceModel = static_cast<ServiceModel>(entries.serviceModelIndex + 1);
  // Has to be set before the rates below are read, because FixedRate converts according to it.
  inputMode = fixed.inputMode;
  endTime = TextToInt(fixed.T);

  // In mean times the shorter service time (Min.) belongs to the larger rate.
  const bool times = inputMode == InputMode::MeanTimes;
  arrivalOrderSweep = ReadIntSweep(entries.r);
  if (!arrivalOrderSweep.swept) {
    arrivalOrder = TextToInt(fixed.r);
  }
  arrivalRateSweep = ReadRealSweep(entries.lambda);
  if (!arrivalRateSweep.swept) {
    arrivalRate = FixedRate(fixed.lambda, inputMode);
  }
  serviceOrderSweep = ReadIntSweep(entries.k);
  if (!serviceOrderSweep.swept) {
    serviceOrder = TextToInt(fixed.k);
  }
  serviceRateSweep = ReadRealSweep(entries.mu);
  if (!serviceRateSweep.swept) {
    serviceRate = FixedRate(fixed.mu, inputMode);
  }
  minRateSweep = ReadRealSweep(entries.min);
  if (!minRateSweep.swept) {
    // Entered mean times of 2 (Min.) and 4 (Max.) give a minRate of 1/4 = 0.25 and a maxRate of
    // 1/2 = 0.5, so the two entries change places.
    minRate = times ? Reciprocal(fixed.max) : TextToReal(fixed.min);
  }
  maxRateSweep = ReadRealSweep(entries.max);
  if (!maxRateSweep.swept) {
    maxRate = times ? Reciprocal(fixed.min) : TextToReal(fixed.max);
  }
  windowCountSweep = ReadIntSweep(entries.s);
  if (!windowCountSweep.swept) {
    windowCount = TextToInt(fixed.s);
  }
  capacitySweep = ReadIntSweep(entries.N);
  if (!capacitySweep.swept) {
    capacity = fixed.unbounded ? -1 : TextToInt(fixed.N);
  }

  // Multiplies the trials by the value count of each parameter, where a fixed one counts as 1. Ten
  // trials with r from 1 to 3 by 1 and s from 1 to 5 by 2 give 10 × 3 × 3 = 90. The product
  // saturates instead of overflowing.
  plannedRunCount = std::max(trialCount, 0);
  for (const IntSweep* sweep :
       {&arrivalOrderSweep, &serviceOrderSweep, &windowCountSweep, &capacitySweep}) {
    plannedRunCount = SaturatingProduct(plannedRunCount, PlannedValueCount(*sweep));
  }
  for (const RealSweep* sweep :
       {&arrivalRateSweep, &serviceRateSweep, &minRateSweep, &maxRateSweep}) {
    plannedRunCount = SaturatingProduct(plannedRunCount, PlannedValueCount(*sweep));
  }
}

// Reports only the first problem, in the order r, λ, k, μ, Min., Max., s, N. Whether Min. is below
// Max. is not decided here: it can differ between combinations, so SettingIsRunnable tests it
// during the walk.
std::optional<std::string> Tmyexp::Refusal() const {
  const char* const kUniformBounds = "0<(Min.)<(Max.) にしてください！";
  std::optional<std::string> refusal = IntSweepRefusal(arrivalOrderSweep, "r");
  if (!refusal) {
    refusal = RateRefusal(arrivalRateSweep, arrivalRate, "λ", "0<λにしてください！");
  }
  if (!refusal) {
    refusal = IntSweepRefusal(serviceOrderSweep, "k");
  }
  if (!refusal) {
    refusal = RateRefusal(serviceRateSweep, serviceRate, "μ", "0<μにしてください！");
  }
  if (!refusal) {
    refusal = RateRefusal(minRateSweep, minRate, "Min.", kUniformBounds);
  }
  if (!refusal) {
    refusal = RateRefusal(maxRateSweep, maxRate, "Max.", kUniformBounds);
  }
  if (!refusal) {
    refusal = IntSweepRefusal(windowCountSweep, "s");
  }
  if (!refusal) {
    refusal = IntSweepRefusal(capacitySweep, "N");
  }
  return refusal;
}

// The planned count has 64 bits but the progress range is an int, so 5,000,000,000 runs are shown
// as 2,147,483,647.
int Tmyexp::ProgressMaximum() const {
  return static_cast<int>(std::clamp<std::int64_t>(plannedRunCount, 0, INT_MAX));
}

// The nesting fixes the order of settings in the file: capacity changes fastest, arrival order
// slowest. With s = 1, 2 and N = 5, 6 the pairs (s, N) come as (1, 5), (1, 6), (2, 5), (2, 6).
void Tmyexp::Walk(const std::function<void()>& setting) {
  SweepInt(arrivalOrderSweep, arrivalOrder, [&] {
    SweepReal(arrivalRateSweep, arrivalRate, [&] {
      SweepInt(serviceOrderSweep, serviceOrder, [&] {
        SweepReal(serviceRateSweep, serviceRate, [&] {
          SweepReal(minRateSweep, minRate, [&] {
            SweepReal(maxRateSweep, maxRate, [&] {
              SweepInt(windowCountSweep, windowCount,
                       [&] { SweepInt(capacitySweep, capacity, setting); });
            });
          });
        });
      });
    });
  });
}

// An Erlang distribution of order 1 is the exponential one. This is decided per setting, leaving
// serviceModel unchanged, so a sweep of k from 1 to 3 is exponential first and Erlang afterwards.
ServiceModel Tmyexp::SettingModel() const {
  return serviceModel == ServiceModel::Erlang && serviceOrder == 1 ? ServiceModel::Exponential
                                                                   : serviceModel;
}

// Applied to each combination, so one bad pair does not stop the batch: with Max. fixed at 2 and
// Min. taking 1, 2, 3, only Min. = 1 runs. The rate comparison applies to every service model.
bool Tmyexp::SettingIsRunnable() const {
  // A capacity below −1 would run unbounded while the table and theory took it as finite.
  const bool capacityRunnable = capacity == -1 || capacity >= 1;
  return serviceOrder >= 1 && arrivalOrder >= 1 && windowCount >= 1 && capacityRunnable &&
         minRate < maxRate && endTime >= 1;
}

// Tries the divisions that SettingParameters will make, in the same order, for the rates that stay
// constant. Swept rates have no value until the walk sets them.
void Tmyexp::CheckFixedReciprocals() const {
  const std::pair<const RealSweep*, double> rates[] = {{&arrivalRateSweep, arrivalRate},
                                                       {&serviceRateSweep, serviceRate},
                                                       {&maxRateSweep, maxRate},
                                                       {&minRateSweep, minRate}};
  for (const auto& [sweep, rate] : rates) {
    if (!sweep->swept) {
      CheckedDivide(1.0, rate);
    }
  }
}

void Tmyexp::RunSetting(TrialDisplay& trialDisplay, BatchProgress& progress) {
  if (!SettingIsRunnable()) {
    return;
  }
  const SimParameters parameters = SettingParameters();
  // A trial count of 0 or less writes nothing, not even the setting's header, since WriteTrial
  // adds that with the first trial.
  for (int trial = 0; trial < trialCount; ++trial) {
    trialDisplay.BeginTrial();
    {
      // The inner scope destroys the run before its results are written; trialDisplay outlives it
      // and holds the table.
      Q_base run(parameters, trialDisplay);
      run.Run(false);
    }
    WriteTrial(trial, trialDisplay, parameters);
    // Checked after every trial, so a failed file ends the whole walk instead of letting the
    // remaining simulations run for nothing. The failed trial is not counted as progress.
    if (!resultFile_.Good()) {
      throw WriteFailure{};
    }
    progress.Advance();
  }
}

SimParameters Tmyexp::SettingParameters() const {
  SimParameters p;
  p.serviceModel = SettingModel();
  p.windowCount = windowCount;
  p.capacity = capacity;
  p.meanInterarrivalTime = CheckedDivide(1.0, arrivalRate);
  p.meanServiceTime = CheckedDivide(1.0, serviceRate);
  // The largest rate gives the shortest time, so the bounds cross over: a maxRate of 0.5 becomes a
  // shortest time of 2.
  p.shortestServiceTime = CheckedDivide(1.0, maxRate);
  p.longestServiceTime = CheckedDivide(1.0, minRate);
  p.arrivalOrder = arrivalOrder;
  p.serviceOrder = serviceOrder;
  p.endTime = endTime;
  return p;
}

void Tmyexp::WriteTrial(int trial, const TrialDisplay& trialDisplay,
                        const SimParameters& parameters) {
  // A run that admitted nobody leaves no table of its own: its line gets empty items, never
  // the texts of an earlier run.
  const bool measured = trialDisplay.TableShown();
  // The theory is computed here only when the run left no table to take it from.
  const ResultsTable unmeasured = measured ? ResultsTable{} : UnmeasuredTable(parameters);
  const ResultsTable& table = measured ? trialDisplay.Table() : unmeasured;
  // The header is written once per setting, even if the first trial measured nothing; the
  // substitute table then supplies its captions and theory.
  if (trial == 0) {
    const SettingLine line{windowCount,
                           capacity,
                           serviceRate,
                           arrivalRate,
                           arrivalOrder,
                           serviceOrder,
                           parameters.serviceModel == ServiceModel::Uniform,
                           minRate,
                           maxRate};
    resultFile_.WriteSettingHeader(line, table);
  }
  if (measured) {
    resultFile_.WriteTrialLine(trial + 1, table);
  } else {
    // The row count comes from the substitute table, so the number of empty items follows this
    // setting's own table.
    resultFile_.WriteEmptyTrialLine(trial + 1, table.RowCount());
  }
}
