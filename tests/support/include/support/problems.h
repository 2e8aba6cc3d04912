#pragma once
// Problems in tests: whole problems compared, and the exact message of the problem a value
// failed with.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "input/problem.h"

inline std::ostream& operator<<(std::ostream& out, const Problem& problem) {
  out << "problem " << static_cast<int>(problem.kind) << " \"" << problem.message << "\" fields";
  for (const EntryField field : problem.fields) {
    out << ' ' << static_cast<int>(field);
  }
  return out;
}

/// The message of the problem `value` failed with; a value that did not fail is a failure.
template <class T>
std::string problemMessage(const Expected<T>& value) {
  if (value) {
    ADD_FAILURE() << "no problem";
    return {};
  }
  return value.problem().message;
}

/// The problem `value` failed with; a value that did not fail is a failure.
template <class T>
Problem problemOf(const Expected<T>& value) {
  if (value) {
    ADD_FAILURE() << "no problem";
    return {};
  }
  return value.problem();
}
