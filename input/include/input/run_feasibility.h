#pragma once
// Whether a run can come to its end on this machine: a run counts its arrivals one by one,
// and an overloaded unbounded line keeps every waiting customer in memory.

#include <cstdint>
#include <optional>

#include "engine/run_parameters.h"
#include "input/problem.h"

/// Bytes a waiting customer takes: its record in a line that grows by doubling.
inline constexpr double kBytesPerWaitingCustomer = 48.0;

/// The arrivals expected by T, λ·T.
double expectedArrivals(const RunParameters& parameters);
/// The line an overloaded unbounded run is expected to reach by T, (λ − s·μ)·T; 0 otherwise.
double expectedPeakLine(const RunParameters& parameters);

/// The refusal of a run that could never finish — more arrivals expected than a double counts
/// exactly (2⁵³) — or whose line would not fit in `availableBytes`; none for a run that can.
std::optional<Problem> checkFeasible(const RunParameters& parameters, std::uint64_t availableBytes);

/// The memory this machine has available now (MemAvailable); its physical memory when the
/// system does not say.
std::uint64_t availableMemoryBytes();
