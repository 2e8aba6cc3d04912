/*
 * Turns the command line of one headless run into the entries and seed handed to RunSingle, and
 * reports a refused command line through the exit code. The option helpers bind references to
 * locals of TaluvoCliMain, so nothing is filled in until app.parse runs, and those locals must
 * live until then. Seed and capacity are read into separate texts because leaving them out has its
 * own meaning; both are settled after parsing and before RunSingle is called.
 */
#include "cli/taluvo_cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <map>
#include <ostream>
#include <string>

#include "cli/exit_codes.h"
#include "cli/run_command.h"

namespace {

// The options shared by every command that builds runs: the settings page's fields as texts,
// converted later by the same rules as the window's fields.
void AddSettingsOptions(CLI::App& command, SingleRunEntries& e, std::string& capacity,
                        std::string& seedText) {
  command.add_option("--seed", seedText, "Seed of the random source (default: the clock)");
  // capture_default_str records the value held at this moment for the help text, so the entries
  // must carry their defaults before the options are registered.
  command.add_option("--r", e.r, "Erlang order of the inter-arrival times")->capture_default_str();
  command.add_option("--k", e.k, "Erlang order of the service times")->capture_default_str();
  command.add_option("--s", e.s, "Number of service windows")->capture_default_str();
  command.add_option("--N", capacity,
                     "Largest number in the system; without it the line is unbounded");
  command.add_option("--lambda", e.lambda, "Arrival rate λ (or 1/λ with --unit times)")
      ->capture_default_str();
  command.add_option("--mu", e.mu, "Service rate μ (or 1/μ with --unit times)")
      ->capture_default_str();
  command.add_option("--min", e.min, "Min. of the uniform service (rate or time)")
      ->capture_default_str();
  command.add_option("--max", e.max, "Max. of the uniform service (rate or time)")
      ->capture_default_str();
  command.add_option("--T", e.T, "End time of the arrivals")->capture_default_str();
  command.add_flag("--allow-overload", e.allowOverload, "Simulate even if ρ > 1");
}

void AddModelOptions(CLI::App& command, SingleRunEntries& e) {
  const std::map<std::string, ServiceChoice> services = {{"erlang", ServiceChoice::Erlang},
                                                         {"uniform", ServiceChoice::Uniform},
                                                         {"constant", ServiceChoice::Constant}};
  // Names match in either letter case, so UNIFORM gives ServiceChoice::Uniform; an unlisted word
  // fails the parse.
  command.add_option("--service", e.service, "Service model: erlang, uniform or constant")
      ->transform(CLI::CheckedTransformer(services, CLI::ignore_case));
  const std::map<std::string, InputMode> units = {{"rates", InputMode::Rates},
                                                  {"times", InputMode::MeanTimes}};
  command.add_option("--unit", e.inputMode, "Enter rates (persons/t) or mean times (t/person)")
      ->transform(CLI::CheckedTransformer(units, CLI::ignore_case));
}

// The whole text must be consumed: 42 passes, 42x stops short of the end, and -1, 4294967296 or an
// empty text comes back with an error code.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, seed);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

int TaluvoCliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Taluvo: headless runs of the queueing simulator", "taluvo-cli"};
  app.require_subcommand(1);

  RunCommandOptions runOptions;
  std::string capacity;
  std::string seedText;
  CLI::App* run = app.add_subcommand("run", "One run, its results table on standard output");
  AddSettingsOptions(*run, runOptions.entries, capacity, seedText);
  AddModelOptions(*run, runOptions.entries);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Error& error) {
    // A request for help also arrives as an exception, but with status 0; CLI11's various nonzero
    // codes are folded into kExitRefused.
    const int status = app.exit(error, out, err);
    return status == 0 ? kExitOk : kExitRefused;
  }

  if (!seedText.empty()) {
    std::uint32_t seed = 0;
    if (!ParseSeed(seedText, seed)) {
      err << "'" << seedText << "' は整数ではありません" << '\n';
      return kExitRefused;
    }
    runOptions.seed = seed;
  }
  // The count catches --N given with an empty value: the run still becomes bounded and the empty
  // text is passed on, instead of being taken for an absent option.
  if (!capacity.empty() || run->count("--N") > 0) {
    runOptions.entries.unbounded = false;
    runOptions.entries.N = capacity;
  }
  return RunSingle(runOptions, out, err);
}
