#include "cli/run_command.h"

#include <ctime>
#include <new>
#include <ostream>

#include "cli/cli_display.h"
#include "cli/exit_codes.h"
#include "engine/entry_checks.h"
#include "engine/q_base.h"
#include "engine/text_conversion.h"
#include "engine/uniform_source.h"

int RunSingle(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
  SimParameters parameters;
  try {
    // The window refuses bad rates as the user leaves their fields, before START can be
    // pressed; here the same rules come first.
    if (const auto refusal = CheckRateFields(options.entries)) {
      err << refusal->message << '\n';
      return kExitRefused;
    }
    auto plan = PlanSingleRun(options.entries);
    if (const auto* refusal = std::get_if<Refusal>(&plan)) {
      err << refusal->message << '\n';
      return kExitRefused;
    }
    parameters = std::get<SimParameters>(plan);
  } catch (const EntryError& error) {
    err << error.what() << '\n';
    return kExitRefused;
  }

  UniformSource::Seed(options.seed ? *options.seed
                                   : static_cast<std::uint32_t>(std::time(nullptr)));
  CliDisplay display(err);
  try {
    Q_base run(parameters, display);
    run.Run(false);
  } catch (const std::bad_alloc&) {
    err << "Memory Allocation Error!!!!" << '\n';
    return kExitBrokenRun;
  }
  if (!display.Table()) {
    return kExitNoCustomers;
  }
  PrintResultsTable(*display.Table(), out);
  return kExitOk;
}
