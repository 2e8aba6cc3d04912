#pragma once
// One admitted customer of a run.

struct Customer {
  double arrivalTime = 0.0;  ///< simulation time of admission
  int id = 0;                ///< 1 for the first admitted arrival of the run, then 2, 3, …
  int window = -1;           ///< serving window, from 0; -1 while waiting

  Customer() = default;
  Customer(int id_, int window_, double arrivalTime_)
      : arrivalTime(arrivalTime_), id(id_), window(window_) {}
};
