#pragma once
// One admitted customer of a run.

#include <cstdint>

/// 1 for the first admitted arrival of a run, then 2, 3, …: a long run admits more than 2³¹.
using CustomerId = std::int64_t;

struct Customer {
  double arrivalTime = 0.0;  ///< simulation time of admission
  CustomerId id = 0;
  int window = -1;  ///< serving window, from 0; -1 while waiting

  Customer() = default;
  Customer(CustomerId id_, int window_, double arrivalTime_)
      : arrivalTime(arrivalTime_), id(id_), window(window_) {}
};
