#pragma once
// The experiment tab as texts and switches, beside the settings tab: everything a batch reads
// when it starts. The texts are converted by the batch with the window's conversion rules.

#include <string>

#include "engine/single_run_plan.h"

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
  SingleRunEntries settings;  ///< fixed values of the parameters that are not swept

  SweepEntries r{false, "1", "10", "2"};               // CheckBox4, Edit11 Edit12 Edit13
  SweepEntries lambda{false, "0.10", "0.80", "0.10"};  // CheckBox5, Edit14 Edit15 Edit16
  SweepEntries k{false, "1", "10", "2"};               // CheckBox6, Edit23 Edit24 Edit25
  SweepEntries mu{false, "0.10", "0.80", "0.10"};      // CheckBox7, Edit26 Edit27 Edit28
  SweepEntries min{false, "0.10", "0.50", "0.10"};     // CheckBox8, Edit29 Edit30 Edit31
  SweepEntries max{false, "0.50", "0.80", "0.10"};     // CheckBox9, Edit32 Edit33 Edit34
  SweepEntries s{false, "1", "5", "1"};                // CheckBox10, Edit17 Edit18 Edit19
  SweepEntries N{false, "10", "50", "10"};             // CheckBox11, Edit20 Edit21 Edit22

  /// RadioGroup1's item index: 0 Erlang, 1 uniform, 2 constant (−1, nothing chosen, runs
  /// every setting Exponential).
  int serviceModelIndex = 0;
  std::string trials = "10";  ///< Edit35, runs per setting
  std::string fileName;       ///< Edit36; empty means "Taluvo_data.txt" in the current directory
};
