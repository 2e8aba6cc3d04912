#include "cli/run_command.h"

#include <ctime>
#include <ostream>
#include <string>

#include "cli/exit_codes.h"
#include "cli/json_report.h"
#include "cli/text_progress.h"
#include "engine/run_progress.h"
#include "input/run_feasibility.h"
#include "input/single_run_plan.h"
#include "results/number_format.h"
#include "results/run_report.h"

namespace {

// The clock against T and the time elapsed, on the error stream. After T the run serves those
// still present; the line then shows the clock past T with the bar full.
class ClockProgress : public RunProgress {
 public:
  ClockProgress(std::ostream& err, bool shown, double endTime)
      : line_(err, shown), endTime_(endTime) {}

  bool clockAt(double now) override {
    line_.show(now / endTime_, what(now));
    return true;
  }
  void finish(double now) {
    line_.show(now / endTime_, what(now), true);
    line_.breakLine();
  }
  void breakLine() { line_.breakLine(); }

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
  const auto fail = [&err](const Problem& problem) {
    err << problem.message << '\n';
    return exitStatusOf(problem);
  };
  const Expected<RunParameters> parameters = planCheckedRun(convertEntries(options.entries));
  if (!parameters) {
    return fail(parameters.problem());
  }
  if (const auto problem = checkFeasible(*parameters, availableMemoryBytes())) {
    return fail(*problem);
  }

  const std::uint32_t seed =
      options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
  UniformSource random =
      options.independentStream ? UniformSource::independentStream(seed, 0) : UniformSource(seed);
  ClockProgress progress(err, options.progress, parameters->endTime);
  // The table alone asks for no theory of every model and no intervals: those are the JSON's.
  const ReportContents contents{true,           options.json, options.json,
                                options.warmup, options.json, options.serviceLevelTarget,
                                options.json};
  RunObservers observers;
  observers.progress = &progress;
  const Expected<RunReport> report = makeRun(*parameters, random, observers, contents);
  if (!report) {
    progress.breakLine();
    return fail(report.problem());
  }
  progress.finish(report->endedAt);
  if (report->nobodyAdmitted()) {
    return fail({Problem::Kind::NobodyAdmitted, kNobodyAdmittedNotice, {}});
  }
  if (options.json) {
    out << runReportJson(*report, seed) << '\n';
  } else {
    printResultsTable(*report->table, out);
  }
  return kExitOk;
}
