#pragma once
// Turning the settings page's entries into one run: the checks of "START!" in their order
// with their notices, and the resolution of rates or mean times into SimParameters.

#include <string>
#include <variant>
#include <vector>

#include "engine/service_model.h"
#include "engine/sim_parameters.h"

/// The service-model buttons of the settings page.
enum class ServiceChoice { Erlang, Uniform, Constant };

/// The entry fields a refusal can send back to their previous text.
enum class EntryField { Edit9, Edit10, Edit1, Edit8, Edit2, Edit3, Edit4, Edit7, Edit6 };

/// The settings page as texts and switches, at its start-up values.
struct SingleRunEntries {
  std::string r = "1";                            // Edit9
  std::string k = "2";                            // Edit10
  std::string s = "4";                            // Edit1
  bool unbounded = true;                          // CheckBox2 "無限大"
  std::string N = "20";                           // Edit8
  InputMode inputMode = InputMode::Rates;         // RadioGroup2
  ServiceChoice service = ServiceChoice::Erlang;  // RadioButton1/2/3
  std::string lambda = "0.80";                    // Edit2
  std::string mu = "0.25";                        // Edit3
  std::string min = "0.15";                       // Edit4
  std::string max = "0.35";                       // Edit7
  bool allowOverload = false;                     // CheckBox1 "ρ>1でもシミュレート"
  std::string T = "1000";                         // Edit6
};

/// A refused entry: the notice to show and the fields whose last edit is undone.
struct Refusal {
  std::string message;
  std::vector<EntryField> undo;

  bool operator==(const Refusal&) const = default;
};

/// The service model that the buttons and k select: Erlang of order 1 runs as Exponential.
ServiceModel ResolveServiceModel(ServiceChoice choice, int k);

/// The checks of "START!" in order, then the run's parameters. Throws EntryError for a text
/// that does not convert or a division that faults; later fields are not read after a refusal.
std::variant<SimParameters, Refusal> PlanSingleRun(const SingleRunEntries& entries);
