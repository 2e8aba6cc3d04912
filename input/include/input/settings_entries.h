#pragma once
// The settings page as texts and switches: everything a run is built from, as entered.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/service_model.h"

/// The service-model buttons of the settings page.
enum class ServiceChoice { Erlang, Uniform, Constant };

/// The service choices in the order of their buttons, with the word the command line and the
/// summary file use for each: the word of the service model it selects.
struct ServiceChoiceName {
  ServiceChoice choice;
  const char* name;
};
inline constexpr std::array<ServiceChoiceName, 3> kServiceChoices = {{
    {ServiceChoice::Erlang, serviceModelName(ServiceModel::Erlang)},
    {ServiceChoice::Uniform, serviceModelName(ServiceModel::Uniform)},
    {ServiceChoice::Constant, serviceModelName(ServiceModel::Constant)},
}};

/// The choice a word names; the word of exponential service is Erlang's of order 1. None for
/// another word.
std::optional<ServiceChoice> serviceChoiceNamed(std::string_view name);
/// The choice of the button at `index` of the service group (0, 1, 2); Erlang for another.
ServiceChoice serviceChoiceAt(int index);
/// The index of the choice's button.
int indexOf(ServiceChoice choice);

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
  bool seedFromClock = true;         ///< "時計から": every run a fresh seed
  std::string seed;                  ///< the seed of every run otherwise
};
