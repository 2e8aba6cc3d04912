/*
 * Turns a finished run's report into one indented JSON document. Small builders each make one
 * section, and runReportJson joins them, adding the waits, the theory from empty and the warm-up
 * only when the report holds them. Missing data shows in three ways: null for a lone number,
 * "none" with the reason for a theory or interval without values, and no key where a field does
 * not apply. Nothing is simulated here, but the theory of the waits is still computed, from the
 * report's parameters and model theory.
 */
#include "cli/json_report.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/service_model.h"
#include "results/wait_distribution.h"
#include "results/wait_measures.h"

namespace {

using nlohmann::json;

json optionalNumber(const std::optional<double>& x) {
  return x ? json(*x) : json(nullptr);
}

json parametersJson(const RunParameters& p) {
  return {{"service", serviceModelName(p.serviceModel)},
          {"windows", p.windowCount},
          {"capacity", p.capacity.isUnbounded() ? json(nullptr) : json(p.capacity.limit())},
          {"arrivalOrder", p.arrivalOrder},
          {"serviceOrder", p.serviceOrder},
          {"meanInterarrivalTime", p.meanInterarrivalTime},
          {"meanServiceTime", p.meanServiceTime},
          {"shortestServiceTime", p.shortestServiceTime},
          {"longestServiceTime", p.longestServiceTime},
          {"endTime", p.endTime}};
}

// The report holds shares as percentages; each is divided by 100, so 25 comes out as 0.25. Times,
// lengths and counts pass through unchanged.
json measuredJson(const MeasuredResults& m) {
  return {{"simulatedTime", m.simulatedTime},
          {"arrivals", m.totalArrivals},
          {"emptyProbability", m.emptyPercent / 100},
          {"lossProbability", m.lossPercent / 100},
          {"allBusyProbability", m.allBusyPercent / 100},
          {"windowBusyProbability",
           [&m] {
             // Made an array from the start, since a default json value would print as null, not
             // [], if there were no windows.
             json busy = json::array();
             for (const double percent : m.windowBusyPercent) {
               busy.push_back(percent / 100);
             }
             return busy;
           }()},
          {"meanQueueLength", m.meanQueueLength},
          {"maxQueueLength", m.maxQueueLength},
          {"meanInSystem", m.meanInSystem},
          {"maxInSystem", m.maxInSystem},
          {"meanWait", m.meanWait},
          {"maxWait", m.maxWait},
          {"meanSojourn", m.meanSojourn},
          {"maxSojourn", m.maxSojourn}};
}

json tableTheoryJson(const TheoreticalValues& t) {
  return {{"lambda", t.lambda},
          {"mu", t.mu},
          {"rho", t.rho},
          {"load", t.load},
          {"emptyProbability", optionalNumber(t.emptyProbability)},
          {"allBusyProbability", optionalNumber(t.allBusyProbability)},
          {"lossProbability", optionalNumber(t.lossProbability)},
          {"meanQueueLength", optionalNumber(t.meanQueueLength)},
          {"meanInSystem", optionalNumber(t.meanInSystem)},
          {"meanWait", optionalNumber(t.meanWait)},
          {"meanSojourn", optionalNumber(t.meanSojourn)}};
}

json modelTheoryJson(const ModelTheory& theory) {
  json j = {{"rho", theory.density}};
  // Returning here also keeps the loop below from dereferencing quantities that may have no value.
  if (theory.noSteadyState) {
    j["none"] = *theory.noSteadyState;
    return j;
  }
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const auto quantity = static_cast<TheoryQuantity>(i);
    // Dereferenced without a check: a theory with a steady state must hold a value for every
    // quantity.
    const TheoryValue& v = *theory[quantity];
    json entry = {{"value", v.value}, {"method", methodKey(v.method)}, {"name", v.method.name}};
    // For the other methods the key is missing, not zero.
    if (v.method.kind == TheoryMethod::Kind::Exact) {
      entry["states"] = v.method.stateCount;
    }
    j[theoryKey(quantity)] = entry;
  }
  return j;
}

json runLengthTheoryJson(const RunLengthTheory& theory) {
  json j = {{"T", theory.endTime}};
  if (theory.absence) {
    j["none"] = *theory.absence;
    return j;
  }
  j["arrivals"] = theory.expectedArrivals;
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const auto quantity = static_cast<TheoryQuantity>(i);
    // Unlike in the steady-state loop, single quantities may be absent here although the theory
    // has values; their keys are left out.
    const std::optional<TheoryValue>& v = theory[quantity];
    if (v) {
      j[theoryKey(quantity)] = {
          {"value", v->value}, {"method", runLengthMethodKey(v->method)}, {"name", v->method.name}};
    }
  }
  return j;
}

// L, Lq, W and Wq: the measured value, the half-width and the number of batches, or, like a
// theory without values, "none" with why the run gives no interval.
json intervalsJson(const BatchMeans& means) {
  json j = json::object();
  // Results and quantities are paired by position, so means.results must follow the order of
  // kBatchQuantities.
  for (std::size_t i = 0; i < kBatchQuantities.size(); ++i) {
    const BatchMeansResult& result = means.results[i];
    const char* key = theoryKey(kBatchQuantities[i]);
    if (result.interval) {
      j[key] = {{"measured", result.interval->measured},
                {"halfWidth", result.interval->halfWidth},
                {"batches", result.interval->batchMeans.count}};
    } else {
      j[key] = {{"none", result.absence}};
    }
  }
  return j;
}

// A histogram as its count of zeros and its buckets [lower, upper, count], ascending.
json histogramJson(const WaitHistogram& h) {
  json buckets = json::array();
  for (const WaitHistogram::Bucket& b : h.buckets()) {
    // Three numbers in braces make a JSON array, so a bucket from 0.5 to 1 with 12 waits is [0.5,
    // 1, 12].
    buckets.push_back({b.lower, b.upper, b.count});
  }
  return {{"count", h.count()}, {"zero", h.zeroCount()}, {"buckets", std::move(buckets)}};
}

// The measured spread of the waits beside the steady state's, with the histograms.
json waitsJson(const RunReport& report) {
  // The measured waits and both histograms are dereferenced unchecked; runReportJson tests all
  // three before calling.
  const WaitMeasures& m = *report.measured->waits;
  json measured = {
      {"P_wait", m.waitedShare}, {"tau", m.serviceLevelTarget}, {"SL", m.serviceLevel}};
  // Keys and percentiles are matched by index, here and in the theory's loop below, so their
  // arrays must keep one order.
  for (std::size_t i = 0; i < kWaitPercentiles.size(); ++i) {
    measured[kWaitPercentileKeys[i]] = m.percentiles[i];
  }
  json j = {{"measured", std::move(measured)},
            {"waitHistogram", histogramJson(*report.waits)},
            {"sojournHistogram", histogramJson(*report.sojourns)}};
  if (report.theory) {
    const WaitTheory theory = waitTheory(report.parameters, *report.theory);
    if (theory.distribution) {
      const WaitDistribution& d = *theory.distribution;
      // SL is read at the measured side's τ, so that the two service levels can be compared.
      json t = {{"method", methodKey(d.method())},
                {"name", d.method().name},
                {"P_wait", d.waitedShare()},
                {"SL", d.atMost(m.serviceLevelTarget)}};
      for (std::size_t i = 0; i < kWaitPercentiles.size(); ++i) {
        t[kWaitPercentileKeys[i]] = d.quantile(kWaitPercentiles[i]);
      }
      j["theory"] = std::move(t);
    } else {
      j["theory"] = {{"none", theory.absence.value_or("")}};
    }
  }
  return j;
}

}  // namespace

std::string runReportJson(const RunReport& report, std::uint32_t seed) {
  // The measured values, the table's theory, the model's theory and the intervals must all be
  // present, as they are dereferenced unchecked.
  json document = {{"parameters", parametersJson(report.parameters)},
                   {"seed", seed},
                   {"measured", measuredJson(*report.measured)},
                   {"tableTheory", tableTheoryJson(*report.tableTheory)},
                   {"theory", modelTheoryJson(*report.theory)},
                   {"intervals", intervalsJson(*report.intervals)}};
  if (report.measured->waits && report.waits && report.sojourns) {
    document["waits"] = waitsJson(report);
  }
  if (report.runLengthTheory) {
    document["fromEmptyTheory"] = runLengthTheoryJson(*report.runLengthTheory);
  }
  if (report.warmup) {
    // The time left out, on the record's grid; "none" where too little was left for batches.
    document["warmup"] = {{"method", report.warmup->automatic ? "mser-5" : "given"}};
    document["warmup"]["time"] = report.warmupTime ? json(*report.warmupTime) : json("none");
  }
  // Keys come out in alphabetical order, not in the order they were added. A NaN or infinite
  // number is written as null, and text that is not valid UTF-8 makes dump throw.
  return document.dump(2);
}
