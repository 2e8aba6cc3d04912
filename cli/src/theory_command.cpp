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

int theoryCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
  const Expected<RunParameters> parameters = planCheckedRun(convertEntries(options.entries));
  if (!parameters) {
    err << parameters.problem().message << '\n';
    return exitStatusOf(parameters.problem());
  }
  std::optional<std::string> absence;
  std::array<std::optional<TheoryValue>, kTheoryQuantityCount> values;
  if (options.fromEmpty) {
    const RunLengthTheory theory = runLengthTheory(*parameters);
    absence = theory.absence;
    values = theory.values;
  } else {
    const ModelTheory theory = modelTheory(*parameters);
    absence = theory.noSteadyState;
    values = theory.values;
  }
  if (absence) {
    out << "none\t" << *absence << '\n';
    return kExitOk;
  }
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const auto quantity = static_cast<TheoryQuantity>(i);
    const std::optional<TheoryValue>& v = values[static_cast<std::size_t>(i)];
    if (!v) {
      out << theoryKey(quantity) << "\tnone\tnone\n";
      continue;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.10g", v->value);
    out << theoryKey(quantity) << '\t' << number << '\t'
        << (options.fromEmpty ? runLengthMethodKey(v->method) : methodKey(v->method)) << '\n';
  }
  return kExitOk;
}
