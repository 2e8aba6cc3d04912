#pragma once
// A scenario: every setting of the window's three tabs, as entered, in a small versioned JSON
// file that the window saves and opens and the command line reads. The texts of the fields are
// kept as they were typed ("0.80" stays "0.80"); a number written by hand in their place is
// read as its text. A key left out takes its start-up value. The format:
//
//   {"format": "taluvo-scenario", "version": 1,
//    "settings": {"r": "1", "k": "2", "s": "4", "N": "20", "unbounded": true,
//                 "unit": "rates" | "times", "service": "erlang" | "uniform" | "constant",
//                 "lambda": "0.80", "mu": "0.25", "min": "0.15", "max": "0.35",
//                 "allow-overload": false, "T": "1000", "seed": "clock" | 12345},
//    "experiment": {"batch": false, "service": "erlang", "trials": "10", "out": "",
//                   "streams": "classic" | "independent",
//                   "sweeps": {"lambda": {"swept": true, "from": "0.1", "to": "0.8",
//                                         "step": "0.1"}, …}}}
//
// A file is read whole before anything of it is used: one that cannot be read, is of another
// format or version, or holds a value its field would refuse gives a problem that names the
// file and the field.

#include <string>

#include "batch/batch_entries.h"
#include "input/problem.h"

struct Scenario {
  /// The settings tab (in `entries.settings`) and the experiment tab's rows, service, trials
  /// and result file.
  BatchEntries entries;
  bool batchMode = false;           ///< the experiment tab's batch switch
  bool independentStreams = false;  ///< a stream of its own per run
};

inline constexpr int kScenarioVersion = 1;

/// The scenario's file text, with the keys in the order above, ending with a line's end.
std::string scenarioText(const Scenario& scenario);

/// How the texts of the fields are read: each by its field's rules (a file to open), or as
/// typed (the window's own remembered state, which START checks as it checks what is typed).
enum class ScenarioReading { Checked, AsTyped };

/// A scenario from a file's text; `fileName` names the file in a problem.
Expected<Scenario> readScenarioText(const std::string& text, const std::string& fileName,
                                    ScenarioReading reading = ScenarioReading::Checked);

/// Reads a scenario file.
Expected<Scenario> loadScenario(const std::string& path);
/// Writes a scenario file in place of any there: to a temporary file first, then renamed.
std::optional<Problem> saveScenario(const Scenario& scenario, const std::string& path);
