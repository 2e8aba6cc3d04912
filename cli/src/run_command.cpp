#include "cli/run_command.h"

#include <ctime>
#include <new>
#include <ostream>
#include <string>
#include <variant>

#include "cli/exit_codes.h"
#include "cli/json_report.h"
#include "cli/text_progress.h"
#include "engine/broken_run_error.h"
#include "engine/run_progress.h"
#include "engine/simulation_run.h"
#include "input/field_checks.h"
#include "input/run_feasibility.h"
#include "input/single_run_plan.h"
#include "input/text_conversion.h"
#include "results/number_format.h"
#include "results/run_report.h"

// The window checks each field as the user leaves it, before START can be pressed: here those
// checks come first (in START's order of the fields), then START's own. The first refusal or
// text that does not convert ends it.
std::variant<RunParameters, std::string> buildRun(const SettingsEntries& entries) {
  try {
    for (const auto check : {checkArrivalOrder, checkServiceOrder, checkWindowCount}) {
      if (const auto refusal = check(entries)) {
        return refusal->message;
      }
    }
    if (const auto refusal = checkRateFields(entries)) {
      return refusal->message;
    }
    auto plan = planSingleRun(entries);
    if (const auto* refusal = std::get_if<Refusal>(&plan)) {
      return refusal->message;
    }
    return std::get<RunParameters>(plan);
  } catch (const EntryError& error) {
    return std::string(error.what());
  }
}

namespace {

// The clock against T and the time elapsed, on the error stream. After T the run serves those
// still present; the line then shows the clock past T with the bar full.
class ClockProgress : public RunProgress {
 public:
  ClockProgress(std::ostream& err, bool shown, double endTime)
      : line_(err, shown), endTime_(endTime) {}

  void clockAt(double now) override { line_.show(now / endTime_, what(now)); }
  void finish(double now) {
    line_.show(now / endTime_, what(now), true);
    line_.breakLine();
  }

 private:
  std::string what(double now) const {
    return "t=" + formatGeneral(now, 6) + "/" + formatGeneral(endTime_, 6);
  }

  TextProgress line_;
  double endTime_;
};

/// One line per row: "caption\tmeasured\ttheory\n".
void printResultsTable(const ResultsTable& table, std::ostream& out) {
  for (const ResultsTable::Row& row : table.rows) {
    out << row[0] << '\t' << row[1] << '\t' << row[2] << '\n';
  }
}

}  // namespace

int runCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
  const std::variant<RunParameters, std::string> built = buildRun(options.entries);
  if (const auto* message = std::get_if<std::string>(&built)) {
    err << *message << '\n';
    return kExitRefused;
  }
  const RunParameters& parameters = std::get<RunParameters>(built);
  if (const auto why = runInfeasibility(parameters, availableMemoryBytes())) {
    err << *why << '\n';
    return kExitRefused;
  }

  const std::uint32_t seed =
      options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
  UniformSource random =
      options.independentStream ? UniformSource::independentStream(seed, 0) : UniformSource(seed);
  std::optional<ResultsTable> table;
  RunTotals totals;
  ClockProgress progress(err, options.progress, parameters.endTime);
  try {
    SimulationRun run(parameters, random);
    totals = run.run(nullptr, &progress);
    progress.finish(run.now());
    table = reportRun(parameters, totals);
  } catch (const std::bad_alloc&) {
    err << "Memory Allocation Error!!!!" << '\n';
    return kExitBrokenRun;
  } catch (const BrokenRunError& error) {
    err << error.what() << '\n';
    return kExitBrokenRun;
  }
  if (!table) {
    err << kNobodyAdmittedNotice << '\n';
    return kExitNoCustomers;
  }
  if (options.json) {
    out << runReportJson(parameters, seed, totals) << '\n';
  } else {
    printResultsTable(*table, out);
  }
  return kExitOk;
}
