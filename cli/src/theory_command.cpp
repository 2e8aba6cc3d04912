#include "cli/theory_command.h"

#include <cstdio>
#include <ostream>

#include "cli/exit_codes.h"
#include "input/single_run_plan.h"
#include "results/model_theory.h"

int theoryCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
  const Expected<RunParameters> parameters = planCheckedRun(convertEntries(options.entries));
  if (!parameters) {
    err << parameters.problem().message << '\n';
    return exitStatusOf(parameters.problem());
  }
  const ModelTheory theory = modelTheory(*parameters);
  if (theory.noSteadyState) {
    out << "none\t" << *theory.noSteadyState << '\n';
    return kExitOk;
  }
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const auto quantity = static_cast<TheoryQuantity>(i);
    const TheoryValue& v = *theory[quantity];
    char number[32];
    std::snprintf(number, sizeof number, "%.10g", v.value);
    out << theoryKey(quantity) << '\t' << number << '\t' << methodKey(v.method) << '\n';
  }
  return kExitOk;
}
