#pragma once
// The settings page as texts and switches: everything a run is built from, as entered.

#include <string>

/// The service-model buttons of the settings page.
enum class ServiceChoice { Erlang, Uniform, Constant };

/// How arrival and service figures are entered: the item index of the unit group.
enum class InputMode : int { Rates = 0, MeanTimes = 1 };

/// The settings page at its start-up values.
struct SettingsEntries {
  std::string arrivalOrder = "1";  ///< r
  std::string serviceOrder = "2";  ///< k
  std::string windowCount = "4";   ///< s
  bool unbounded = true;           ///< "無限大": no capacity
  std::string capacity = "20";     ///< N
  InputMode inputMode = InputMode::Rates;
  ServiceChoice service = ServiceChoice::Erlang;
  std::string arrivalRate = "0.80";  ///< λ, or 1/λ in mean times
  std::string serviceRate = "0.25";  ///< μ, or 1/μ in mean times
  std::string minService = "0.15";   ///< Min. of the uniform service
  std::string maxService = "0.35";   ///< Max. of the uniform service
  bool allowOverload = false;        ///< "ρ>1でもシミュレート"
  std::string endTime = "1000";      ///< T
};
