#pragma once
// How much work an exact solution may take before an approximation stands in for it, so that
// the window never stalls. Units are rough operation counts; with about 0.35 ns per unit on the
// machines we measured (bench/theory_bench.cpp), the limits keep a solution near 0.2 s.

/// Linear level reduction: Σ over the levels of (size³ + 1000). A level's dense LU and products
/// cost about its size cubed; the constant covers a level's bookkeeping.
inline constexpr double kMaxChainWork = 5e8;
/// A finite chain whose levels are too wide for dense blocks, solved whole by a preconditioned
/// iteration: about 12 µs a state on the same machines.
inline constexpr double kMaxSparseChainStates = 15000;
/// Sweeps over the levels of a chain past the limits above (level_sweeps.cpp): state visits,
/// each round of the sweeps visiting every state, 8–15 ns a visit (about half a second).
inline constexpr double kMaxSweepWork = 5e7;
/// The same for one of the several chains of a fitted service (model_theory.cpp): about 0.07 s.
inline constexpr double kMaxFittedSweepWork = 6e6;
/// Logarithmic reduction of an unbounded line's repeating level of size m: about 60·m³.
inline constexpr double kMaxRepeatingLevelWork = 2e8;
/// M/G/1/N: N times the support of the arrivals during a service.
inline constexpr double kMaxEmbeddedChainWork = 2e8;
/// Erlang arrivals and constant service without a capacity (erlang_arrivals_constant_service.h):
/// the chain's states times the band its steps span on either side, about 0.3 ns a unit.
inline constexpr double kMaxConstantServiceChainWork = 1e9;
/// M/D/s: one root per window, each a few dozen complex exponentials.
inline constexpr int kMaxRootWindows = 100000;
