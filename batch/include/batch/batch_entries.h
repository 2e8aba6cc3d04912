#pragma once
// The experiment tab as texts and switches, beside the settings tab: everything a batch reads
// when it starts. The texts are converted by the batch with the window's conversion rules.

#include <array>
#include <string>

#include "batch/sweep_parameter.h"
#include "input/settings_entries.h"

/// One sweep row of the experiment tab: its box and its From, To and Step fields.
struct SweepEntries {
  bool swept = false;
  std::string from;
  std::string to;
  std::string step;
};

/// The experiment tab at its start-up values. The settings tab's service buttons and its
/// "ρ>1" box are not read by a batch: the batch has its own service model and no ρ test.
struct BatchEntries {
  SettingsEntries settings;  ///< fixed values of the parameters that are not swept

  /// The sweep rows by parameter, in loop order.
  std::array<SweepEntries, kSweepParameterCount> sweeps = {{
      {false, "1", "10", "2"},          // r
      {false, "0.10", "0.80", "0.10"},  // λ
      {false, "1", "10", "2"},          // k
      {false, "0.10", "0.80", "0.10"},  // μ
      {false, "0.10", "0.50", "0.10"},  // Min.
      {false, "0.50", "0.80", "0.10"},  // Max.
      {false, "1", "5", "1"},           // s
      {false, "10", "50", "10"},        // N
  }};

  ServiceChoice service = ServiceChoice::Erlang;  ///< the batch's own service model
  std::string trials = "10";                      ///< runs per setting
  std::string fileName;  ///< empty means "Taluvo_data.txt" in the current directory

  SweepEntries& sweep(SweepParameter parameter) { return sweeps[indexOf(parameter)]; }
  const SweepEntries& sweep(SweepParameter parameter) const { return sweeps[indexOf(parameter)]; }
};
