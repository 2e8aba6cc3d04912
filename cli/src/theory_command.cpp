/*
 * Prints the theory of a model as tab-separated rows of key, value and method, either for the
 * steady state or for a run that starts empty. Both branches fill the same array and the same
 * reason for absence, so one loop prints either. A model without theory is an answer, not a
 * failure: it gives a single "none" row and a successful status.
 */
#include "cli/theory_command.h"

#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "cli/exit_codes.h"
#include "input/single_run_plan.h"
#include "results/model_theory.h"
#include "results/run_length_theory.h"
#include "results/wait_distribution.h"
#include "results/wait_measures.h"

int theoryCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
  const Expected<RunParameters> parameters = planCheckedRun(convertEntries(options.entries));
  if (!parameters) {
    err << parameters.problem().message << '\n';
    return exitStatusOf(parameters.problem());
  }
  std::optional<std::string> absence;
  std::array<std::optional<TheoryValue>, kTheoryQuantityCount> values;
  std::optional<WaitDistribution> waits;
  if (options.fromEmpty) {
    const RunLengthTheory theory = runLengthTheory(*parameters);
    absence = theory.absence;
    values = theory.values;
  } else {
    const ModelTheory theory = modelTheory(*parameters);
    absence = theory.noSteadyState;
    values = theory.values;
    // Built from the theory just computed. The other branch leaves `waits` empty, which drops the
    // rows after the means.
    waits = waitTheory(*parameters, theory).distribution;
  }
  if (absence) {
    out << "none\t" << *absence << '\n';
    return kExitOk;
  }
  const auto print = [&out](const char* key, double value, const std::string& method) {
    char number[32];
    std::snprintf(number, sizeof number, "%.10g", value);
    out << key << '\t' << number << '\t' << method << '\n';
  };
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    // The array is indexed by the enumerator's value, so the enum's order sets the order of the
    // rows.
    const auto quantity = static_cast<TheoryQuantity>(i);
    const std::optional<TheoryValue>& v = values[static_cast<std::size_t>(i)];
    if (!v) {
      out << theoryKey(quantity) << "\tnone\tnone\n";
      continue;
    }
    // The method is named by the key function of the theory that produced the value.
    print(theoryKey(quantity), v->value,
          options.fromEmpty ? runLengthMethodKey(v->method) : methodKey(v->method));
  }
  // The spread of the wait in the steady state, after the means.
  if (waits) {
    const std::string method = methodKey(waits->method());
    print("P_wait", waits->waitedShare(), method);
    for (std::size_t i = 0; i < kWaitPercentiles.size(); ++i) {
      // Keys and percentiles are paired by index, so the two arrays must keep the same order.
      print(kWaitPercentileKeys[i], waits->quantile(kWaitPercentiles[i]), method);
    }
    if (options.serviceLevelTarget) {
      print("SL", waits->atMost(*options.serviceLevelTarget), method);
    }
  }
  return kExitOk;
}
