#pragma once
// Why something asked of the program cannot be done: the one form in which every planner,
// reader and run reports a failure. Each front end turns a problem into what its user sees —
// the window into a notice or its error display, the command line into a message and an exit
// status — in one function of its own.

#include <cassert>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// The entry fields of the settings page that a problem can concern.
enum class EntryField {
  ArrivalOrder,
  ServiceOrder,
  WindowCount,
  Capacity,
  ArrivalRate,
  ServiceRate,
  MinService,
  MaxService,
  EndTime,
  Seed
};

struct Problem {
  enum class Kind {
    Refused,         ///< a rule refuses what was entered, or the work could never finish
    Unconvertible,   ///< a text that is no number, or arithmetic on entered values that faults
    NobodyAdmitted,  ///< a run that admitted nobody by its end time
    Unreadable,      ///< a file to read that is missing, of another kind or damaged
    CannotWrite,     ///< a file that could not be written in full
    BrokenRun,       ///< work that broke its own invariants
    OutOfMemory,     ///< memory that could not be had
  };

  Kind kind = Kind::Refused;
  std::string message;
  /// The fields it concerns: those that go back to their text from before the user's last
  /// edit, the first of them where the notice points.
  std::vector<EntryField> fields;

  bool operator==(const Problem&) const = default;
};

/// A rule's refusal of what was entered, with the fields it concerns.
inline Problem refusal(std::string message, std::vector<EntryField> fields = {}) {
  return {Problem::Kind::Refused, std::move(message), std::move(fields)};
}

/// The notice of memory that could not be had.
inline constexpr const char* kOutOfMemoryNotice = "Memory Allocation Error!!!!";

/// A value, or the problem that kept it from being had.
template <class T>
class Expected {
 public:
  Expected(T value) : state_(std::move(value)) {}            // NOLINT: a value is what is expected
  Expected(Problem problem) : state_(std::move(problem)) {}  // NOLINT: as is its problem

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  const Problem& problem() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Problem> state_;
};
