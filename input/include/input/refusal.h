#pragma once
// A refused entry: the notice that names the rule, and the fields that go back to their text
// from before the user's last edit.

#include <string>
#include <vector>

/// The entry fields of the settings page that a refusal can send back.
enum class EntryField {
  ArrivalOrder,
  ServiceOrder,
  WindowCount,
  Capacity,
  ArrivalRate,
  ServiceRate,
  MinService,
  MaxService,
  EndTime
};

struct Refusal {
  std::string message;
  std::vector<EntryField> undo;

  bool operator==(const Refusal&) const = default;
};
