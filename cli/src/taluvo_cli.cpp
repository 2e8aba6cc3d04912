#include "cli/taluvo_cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/scenario.h"
#include "cli/batch_command.h"
#include "cli/exit_codes.h"
#include "cli/run_command.h"
#include "cli/staff_command.h"
#include "cli/theory_command.h"
#include "input/text_conversion.h"

namespace {

// The options shared by every command that builds runs: the settings page's fields as texts,
// converted later by the same rules as the window's fields.
void addSettingsOptions(CLI::App& command, SettingsEntries& e, std::string& capacity,
                        std::string& seedText, bool withOverload) {
  command.add_option("--seed", seedText, "Seed of the random source (default: the clock)");
  command.add_option("--r", e.arrivalOrder, "Erlang order of the inter-arrival times")
      ->capture_default_str();
  command.add_option("--k", e.serviceOrder, "Erlang order of the service times")
      ->capture_default_str();
  command.add_option("--s", e.windowCount, "Number of service windows")->capture_default_str();
  command.add_option("--N", capacity,
                     "Largest number in the system; without it the line is unbounded");
  command.add_option("--lambda", e.arrivalRate, "Arrival rate λ (or 1/λ with --unit times)")
      ->capture_default_str();
  command.add_option("--mu", e.serviceRate, "Service rate μ (or 1/μ with --unit times)")
      ->capture_default_str();
  command.add_option("--min", e.minService, "Min. of the uniform service (rate or time)")
      ->capture_default_str();
  command.add_option("--max", e.maxService, "Max. of the uniform service (rate or time)")
      ->capture_default_str();
  command.add_option("--T", e.endTime, "End time of the arrivals")->capture_default_str();
  if (withOverload) {  // a batch makes no ρ test
    command.add_flag("--allow-overload", e.allowOverload, "Simulate even if ρ > 1");
  }
}

void addModelOptions(CLI::App& command, SettingsEntries& e) {
  std::map<std::string, ServiceChoice> services;
  for (const ServiceChoiceName& named : kServiceChoices) {
    services.emplace(named.name, named.choice);
  }
  std::string help = "Service model:";
  for (std::size_t i = 0; i < kServiceChoices.size(); ++i) {
    help += (i == 0 ? " " : i + 1 == kServiceChoices.size() ? " or " : ", ");
    help += kServiceChoices[i].name;
  }
  command.add_option("--service", e.service, help)
      ->transform(CLI::CheckedTransformer(services, CLI::ignore_case));
  const std::map<std::string, InputMode> units = {{"rates", InputMode::Rates},
                                                  {"times", InputMode::MeanTimes}};
  command.add_option("--unit", e.inputMode, "Enter rates (persons/t) or mean times (t/person)")
      ->transform(CLI::CheckedTransformer(units, CLI::ignore_case));
}

// What a command printed must have reached standard output: a full disk or a closed stream
// would lose the table while the status said it was done.
int outputChecked(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  if (!out) {
    err << "taluvo-cli: standard output could not be written" << '\n';
    return kExitBrokenRun;
  }
  return status;
}

// What the settings options leave to be done once parsed: the seed's text, if the option was
// given, into `seed` (read as the window reads its integers), and a given --N into a capacity.
// False (with the message) when the seed is no seed.
bool finishSettings(const CLI::App& command, const std::string& seedText,
                    const std::string& capacity, std::optional<std::uint32_t>& seed,
                    SettingsEntries& entries, std::ostream& err) {
  if (command.count("--seed") > 0) {
    const Expected<std::uint32_t> read = textToSeed(seedText);
    if (!read) {
      err << read.problem().message << '\n';
      return false;
    }
    seed = *read;
  }
  if (!capacity.empty() || command.count("--N") > 0) {
    entries.unbounded = false;
    entries.capacity = capacity;
  }
  return true;
}

// The experiment tab's own options; --service chooses the batch's service model too.
void addBatchOptions(CLI::App& command, BatchCommandOptions& o, std::vector<std::string>& sweeps) {
  command.add_option(
      "--sweep", sweeps,
      "Sweep a parameter: NAME=FROM:TO:STEP, NAME one of r, lambda, k, mu, min, max, "
      "s, N (repeatable)");
  command.add_option("--trials", o.entries.trials, "Runs per setting")->capture_default_str();
  command.add_option("--out", o.entries.fileName, "Result file (cp932, CR LF)")
      ->default_str("Taluvo_data.txt");
  command.add_flag("--progress", o.progress, "Draw a progress bar on standard error");
  CLI::Option* summary = command.add_option(
      "--summary", o.summaryFileName,
      "Summary of the trials of each setting (UTF-8 CSV; default: the result file's name "
      "with .summary.csv)");
  command.add_flag("--no-summary", o.noSummary, "Write no summary file")->excludes(summary);
  command.add_option("--jobs", o.jobs,
                     "Threads for independent streams, 1 to " + std::to_string(kMostJobs) +
                         " (default: one per core)");
  command.add_option("--shard", o.shard,
                     "Make only the i-th of n blocks of the runs (i/n, from 0; independent "
                     "streams), for `merge` to put back together");
}

// Which random stream the runs draw from: the classic one through every run, or one of their
// own per run.
void addStreamsOption(CLI::App& command, bool& independent) {
  command
      .add_option_function<std::string>(
          "--streams",
          [&independent](const std::string& mode) { independent = mode == "independent"; },
          "classic: one stream through every run (as always); independent: a stream of its own "
          "per run (53-bit, reproducible on any thread or machine)")
      ->check(CLI::IsMember({"classic", "independent"}))
      ->default_str("classic");
}

// The warm-up the intervals (and a batch's summary) leave out: a time, or MSER-5's per run.
CLI::Option* addWarmupOption(CLI::App& command, std::optional<Warmup>& warmup) {
  return command
      .add_option_function<std::string>(
          "--warmup",
          [&warmup](const std::string& text) {
            warmup = readWarmup(text);
            if (!warmup) {
              throw CLI::ValidationError("--warmup", "'" + text + "' is not a time ≥ 0 or auto");
            }
          },
          "Leave out the start of each run from the steady-state estimates: TIME, or auto "
          "(MSER-5, per run)")
      ->type_name("TIME|auto");
}

// A finite number in the C locale's form, the whole text; none otherwise.
std::optional<double> readFiniteNumber(const std::string& text) {
  double x = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, problem] = std::from_chars(text.data(), end, x);
  if (problem != std::errc() || stop != end || !std::isfinite(x)) {
    return std::nullopt;
  }
  return x;
}

// The τ of the service level P(wait ≤ τ): a finite time ≥ 0.
CLI::Option* addServiceLevelTargetOption(CLI::App& command, std::optional<double>& target,
                                         const char* help) {
  return command
      .add_option_function<std::string>(
          "--tau",
          [&target](const std::string& text) {
            const std::optional<double> tau = readFiniteNumber(text);
            if (!tau || *tau < 0.0) {
              throw CLI::ValidationError("--tau", "'" + text + "' is not a finite time ≥ 0");
            }
            target = *tau;
          },
          help)
      ->type_name("TIME");
}

// The service choice and the sweeps into the experiment tab's entries; false (with the
// message) for a sweep of another form.
bool applyBatchOptions(const std::vector<std::string>& sweeps, BatchEntries& entries,
                       std::ostream& err) {
  entries.service = entries.settings.service;
  for (const std::string& sweep : sweeps) {
    if (!applySweepOption(sweep, entries)) {
      err << "--sweep: '" << sweep
          << "' is not NAME=FROM:TO:STEP with NAME one of r, lambda, k, mu, min, max, s, N" << '\n';
      return false;
    }
  }
  return true;
}

// The file of --scenario given to run, theory or batch, found before the options are parsed:
// the scenario's values go in first, for the options given beside it to override.
std::optional<std::string> scenarioArgument(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--scenario";
  bool inCommand = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!inCommand) {
      if (arg == "run" || arg == "theory" || arg == "batch") {
        inCommand = true;
        continue;
      }
      if (!arg.starts_with("-")) {
        return std::nullopt;  // another command
      }
      continue;
    }
    if (arg == kOption && i + 1 < argc) {
      return std::string(argv[i + 1]);
    }
    if (arg.starts_with(std::string(kOption) + "=")) {
      return std::string(arg.substr(kOption.size() + 1));
    }
  }
  return std::nullopt;
}

void addScenarioOption(CLI::App& command) {
  command
      .add_option("--scenario",
                  "A scenario file saved by the window (JSON); the options "
                  "given beside it override its values")
      ->type_name("FILE");
}

// A scenario's fixed seed, where the command line gives none.
void takeScenarioSeed(const std::optional<Scenario>& scenario, std::optional<std::uint32_t>& seed) {
  if (scenario && !seed && !scenario->entries.settings.seedFromClock) {
    if (const Expected<std::uint32_t> read = textToSeed(scenario->entries.settings.seed)) {
      seed = *read;
    }
  }
}

int dispatch(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Taluvo: headless runs of the queueing simulator", "taluvo-cli"};
  app.require_subcommand(1);

  std::optional<Scenario> scenario;
  if (const std::optional<std::string> path = scenarioArgument(argc, argv)) {
    Expected<Scenario> read = loadScenario(*path);
    if (!read) {
      err << read.problem().message << '\n';
      return exitStatusOf(read.problem());
    }
    scenario = std::move(*read);
  }

  RunCommandOptions runOptions;
  std::string capacity;
  std::string seedText;
  if (scenario) {
    runOptions.entries = scenario->entries.settings;
  }
  CLI::App* run = app.add_subcommand("run", "One run, its results table on standard output");
  addSettingsOptions(*run, runOptions.entries, capacity, seedText, true);
  addModelOptions(*run, runOptions.entries);
  CLI::Option* json =
      run->add_flag("--json", runOptions.json,
                    "One JSON document: parameters, seed, measured values and both theories");
  addWarmupOption(*run, runOptions.warmup)->needs(json);
  addServiceLevelTargetOption(*run, runOptions.serviceLevelTarget,
                              "With --json: the service level's target τ, P(wait ≤ τ) "
                              "(default: the mean service time)")
      ->needs(json);
  run->add_flag("--progress", runOptions.progress,
                "Follow the clock against T on standard error, with the time elapsed");
  addStreamsOption(*run, runOptions.independentStream);
  addScenarioOption(*run);

  // The same model options as run, so that a script can ask for the theory of a run it makes.
  RunCommandOptions theoryOptions;
  if (scenario) {
    theoryOptions.entries = scenario->entries.settings;
  }
  CLI::App* theory = app.add_subcommand(
      "theory", "The theory of the model run would simulate, one quantity per line");
  addSettingsOptions(*theory, theoryOptions.entries, capacity, seedText, true);
  addModelOptions(*theory, theoryOptions.entries);
  theory->add_flag("--from-empty", theoryOptions.fromEmpty,
                   "The expected values of a run of length --T that starts empty, in place of "
                   "the steady state");
  addServiceLevelTargetOption(*theory, theoryOptions.serviceLevelTarget,
                              "Also print SL, the steady state's P(wait ≤ τ)")
      ->excludes("--from-empty");
  addScenarioOption(*theory);

  // The model options of theory but for the windows, which are what is sought; one target.
  StaffCommandOptions staffOptions;
  CLI::App* staff = app.add_subcommand(
      "staff", "The fewest windows that meet a target by theory, and the values around it");
  addSettingsOptions(*staff, staffOptions.entries, capacity, seedText, false);
  staff->remove_option(staff->get_option("--s"));
  addModelOptions(*staff, staffOptions.entries);
  const auto goal = [&staffOptions](StaffingGoal::Kind kind, const char* what) {
    return [&staffOptions, kind, what](const std::string& text) {
      const std::optional<double> x = readFiniteNumber(text);
      const bool share = kind != StaffingGoal::Kind::MeanWait;
      // The ends are met only where a value underflows or rounds: a mean wait or a loss of
      // exactly 0, everyone served within τ.
      const bool level = kind == StaffingGoal::Kind::ServiceLevel;
      if (!x || !(*x > 0.0) || (share && (level ? *x >= 1.0 : *x > 1.0))) {
        throw CLI::ValidationError(std::string(what) + ": '" + text + "' is not " +
                                   (!share  ? "a time > 0"
                                    : level ? "a share above 0 and below 1"
                                            : "a share above 0, at most 1"));
      }
      staffOptions.goal.kind = kind;
      staffOptions.goal.target = *x;
    };
  };
  CLI::Option* wq = staff->add_option_function<std::string>(
      "--wq", goal(StaffingGoal::Kind::MeanWait, "--wq"), "Target: a mean wait Wq of at most X");
  CLI::Option* serviceLevel = staff->add_option_function<std::string>(
      "--service-level", goal(StaffingGoal::Kind::ServiceLevel, "--service-level"),
      "Target: a share P of the customers waiting at most --tau");
  CLI::Option* loss = staff->add_option_function<std::string>(
      "--loss", goal(StaffingGoal::Kind::Loss, "--loss"), "Target: a loss of at most X");
  std::optional<double> staffTau;
  CLI::Option* tau = addServiceLevelTargetOption(*staff, staffTau, "The service level's τ");
  serviceLevel->needs(tau);
  tau->needs(serviceLevel);
  wq->excludes(serviceLevel)->excludes(loss);
  serviceLevel->excludes(loss);
  staff
      ->add_option("--confirm", staffOptions.confirmTrials,
                   "Check the answer by TRIALS runs of length --T at n - 1, n and n + 1 (on "
                   "independent streams), each against its theory")
      ->check(CLI::Range(2, 1'000'000));
  staff->footer("The search stops at " + std::to_string(kMostStaffedWindows) +
                " windows. Exit status 0: met; 2: refused options; 4: no number of windows up "
                "to then meets the target.");

  BatchCommandOptions batchOptions;
  if (scenario) {
    batchOptions.entries = scenario->entries;
    batchOptions.independentStreams = scenario->independentStreams;
  }
  std::vector<std::string> sweeps;
  CLI::App* batch =
      app.add_subcommand("batch", "A batch of the experiment tab, written to its result file");
  addSettingsOptions(*batch, batchOptions.entries.settings, capacity, seedText, false);
  addModelOptions(*batch, batchOptions.entries.settings);
  addBatchOptions(*batch, batchOptions, sweeps);
  addStreamsOption(*batch, batchOptions.independentStreams);
  addScenarioOption(*batch);
  CLI::Option* batchWarmup = addWarmupOption(*batch, batchOptions.warmup);
  addServiceLevelTargetOption(*batch, batchOptions.serviceLevelTarget,
                              "The summary's service level SL is P(wait ≤ τ) (default: the mean "
                              "service time); counted over whole runs only")
      ->excludes(batchWarmup);

  MergeCommandOptions mergeOptions;
  CLI::App* merge = app.add_subcommand(
      "merge", "Put the result parts of a sharded batch (--shard) back into one result file");
  merge->add_option("parts", mergeOptions.parts, "The result parts, in any order")->required();
  merge->add_option("--out", mergeOptions.resultFile, "The result file")->required();
  CLI::Option* mergeSummary =
      merge->add_option("--summary", mergeOptions.summaryFileName,
                        "The summary (default: the result file's name with .summary.csv)");
  merge->add_flag("--no-summary", mergeOptions.noSummary, "Write no summary file")
      ->excludes(mergeSummary);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Error& error) {
    const int status = app.exit(error, out, err);
    return status == 0 ? kExitOk : kExitRefused;
  }

  if (merge->parsed()) {
    return mergeCommand(mergeOptions, err);
  }

  if (staff->parsed()) {
    if (!finishSettings(*staff, seedText, capacity, staffOptions.seed, staffOptions.entries, err)) {
      return kExitRefused;
    }
    if (!wq->empty() + !serviceLevel->empty() + !loss->empty() != 1) {
      err << "staff: give one target: --wq X, --service-level P --tau X, or --loss X" << '\n';
      return kExitRefused;
    }
    staffOptions.goal.tau = staffTau.value_or(0.0);
    if (!loss->empty() && staffOptions.entries.unbounded) {
      err << "staff: --loss needs a capacity --N (an unbounded line turns nobody away)" << '\n';
      return kExitRefused;
    }
    return outputChecked(staffCommand(staffOptions, out, err), out, err);
  }

  if (batch->parsed()) {
    // A scenario's batch keeps its own service model unless --service chooses one.
    const ServiceChoice scenarioService = batchOptions.entries.service;
    if (!finishSettings(*batch, seedText, capacity, batchOptions.seed,
                        batchOptions.entries.settings, err) ||
        !applyBatchOptions(sweeps, batchOptions.entries, err)) {
      return kExitRefused;
    }
    if (scenario && batch->count("--service") == 0) {
      batchOptions.entries.service = scenarioService;
    }
    takeScenarioSeed(scenario, batchOptions.seed);
    return batchCommand(batchOptions, err);
  }
  RunCommandOptions& options = theory->parsed() ? theoryOptions : runOptions;
  if (!finishSettings(theory->parsed() ? *theory : *run, seedText, capacity, options.seed,
                      options.entries, err)) {
    return kExitRefused;
  }
  takeScenarioSeed(scenario, options.seed);
  const int status =
      theory->parsed() ? theoryCommand(options, out, err) : runCommand(options, out, err);
  return outputChecked(status, out, err);
}

}  // namespace

int taluvoCliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // Whatever the commands report comes back as an exit status; only memory that could not be
  // had and a broken invariant (a C library without cp932) arrive here.
  try {
    return dispatch(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    err << kOutOfMemoryNotice << '\n';
  } catch (const std::exception& error) {
    err << "taluvo-cli: " << error.what() << '\n';
  }
  return kExitBrokenRun;
}
