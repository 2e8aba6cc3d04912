#pragma once
// Queueing-theory values for the models that have closed forms.

#include <optional>

#include "engine/run_parameters.h"

struct TheoreticalValues {
  double lambda = 0.0;  ///< arrival rate λ
  double mu = 0.0;      ///< service rate μ
  double rho = 0.0;     ///< traffic density λ/(sμ), an exact 1 replaced by 1.0000001
  double load = 0.0;    ///< offered load a = λ/μ, an exact 1 replaced by 1.0000001
  // Absent where the model has no closed form; probabilities are fractions 0…1.
  std::optional<double> emptyProbability;    ///< P0
  std::optional<double> allBusyProbability;  ///< Pw
  std::optional<double> lossProbability;     ///< P_N
  std::optional<double> meanQueueLength;     ///< Lq
  std::optional<double> meanInSystem;        ///< L
  std::optional<double> meanWait;            ///< Wq
  std::optional<double> meanSojourn;         ///< W
};

/// Theory for a run's parameters: M/M/1, M/M/1/N, M/M/s, M/M/s/N, M/E_k/1 or M/D/1.
TheoreticalValues computeTheory(const RunParameters& parameters);
