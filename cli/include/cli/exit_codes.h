#pragma once
// Exit statuses of taluvo-cli.

#include "input/problem.h"

constexpr int kExitOk = 0;
constexpr int kExitBrokenRun = 1;      ///< a broken run, memory that could not be had, a file
                                       ///< that could not be written in full
constexpr int kExitRefused = 2;        ///< a refused entry or a text that does not convert
constexpr int kExitNoCustomers = 3;    ///< the run admitted nobody
constexpr int kExitNoStaffing = 4;     ///< staff: no number of windows within reach meets the goal
constexpr int kExitInterrupted = 130;  ///< stopped by SIGINT (Ctrl-C); what was done is kept
constexpr int kExitTerminated = 143;   ///< stopped by SIGTERM; what was done is kept

/// The exit status of a command that ended on `problem`.
constexpr int exitStatusOf(const Problem& problem) {
  switch (problem.kind) {
    case Problem::Kind::Refused:
    case Problem::Kind::Unconvertible:
    case Problem::Kind::Unreadable:
      return kExitRefused;
    case Problem::Kind::NobodyAdmitted:
      return kExitNoCustomers;
    case Problem::Kind::CannotWrite:
    case Problem::Kind::BrokenRun:
    case Problem::Kind::OutOfMemory:
      break;
  }
  return kExitBrokenRun;
}
