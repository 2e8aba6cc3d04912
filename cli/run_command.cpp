#include "cli/run_command.h"

#include <ctime>
#include <new>
#include <ostream>
#include <string>
#include <variant>

#include "cli/cli_display.h"
#include "cli/exit_codes.h"
#include "engine/entry_checks.h"
#include "engine/q_base.h"
#include "engine/text_conversion.h"
#include "engine/uniform_source.h"

namespace {

// The checks of START! in their order. The window refuses zero and negative rates as the user
// leaves their fields, before START can be pressed; here those rules stand in when START's own
// checks let such a value through or stumble over it (1/0).
std::variant<SimParameters, std::string> BuildRun(const SingleRunEntries& entries) {
  try {
    auto plan = PlanSingleRun(entries);
    if (const auto* refusal = std::get_if<Refusal>(&plan)) {
      return refusal->message;
    }
    if (const auto fieldRefusal = CheckRateFields(entries)) {
      return fieldRefusal->message;
    }
    return std::get<SimParameters>(plan);
  } catch (const ConversionError& error) {
    return std::string(error.what());
  } catch (const ArithmeticError& error) {
    try {
      if (const auto fieldRefusal = CheckRateFields(entries)) {
        return fieldRefusal->message;
      }
    } catch (const EntryError&) {
      // The first fault stands.
    }
    return std::string(error.what());
  }
}

}  // namespace

int RunSingle(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
  const std::variant<SimParameters, std::string> built = BuildRun(options.entries);
  if (const auto* message = std::get_if<std::string>(&built)) {
    err << *message << '\n';
    return kExitRefused;
  }
  const SimParameters& parameters = std::get<SimParameters>(built);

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
