/*
 * Maps service choices to and from their names and list positions, using kServiceChoices as the
 * one table.
 */
#include "input/settings_entries.h"

std::optional<ServiceChoice> serviceChoiceNamed(std::string_view name) {
  if (name == serviceModelName(ServiceModel::Exponential)) {
    // Exponential service is Erlang service of order 1, and serviceModelOf turns that order back
    // into Exponential.
    return ServiceChoice::Erlang;
  }
  for (const ServiceChoiceName& named : kServiceChoices) {
    if (name == named.name) {
      return named.choice;
    }
  }
  return std::nullopt;
}

ServiceChoice serviceChoiceAt(int index) {
  const bool listed = index >= 0 && index < static_cast<int>(kServiceChoices.size());
  // An index outside the list falls back to Erlang.
  return listed ? kServiceChoices[static_cast<std::size_t>(index)].choice : ServiceChoice::Erlang;
}

int indexOf(ServiceChoice choice) {
  for (std::size_t i = 0; i < kServiceChoices.size(); ++i) {
    if (kServiceChoices[i].choice == choice) {
      return static_cast<int>(i);
    }
  }
  return 0;
}
