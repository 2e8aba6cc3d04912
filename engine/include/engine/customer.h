#pragma once
// The ids of a run's admitted customers.

#include <cstdint>

/// 1 for the first admitted arrival of a run, then 2, 3, …: a long run admits more than 2³¹.
using CustomerId = std::int64_t;
