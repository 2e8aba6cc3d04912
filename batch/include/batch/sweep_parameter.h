#pragma once
// The eight parameters a batch can sweep, in the order its loops nest (outermost first).

#include <array>
#include <cstddef>

enum class SweepParameter {
  ArrivalOrder,  ///< r
  ArrivalRate,   ///< λ
  ServiceOrder,  ///< k
  ServiceRate,   ///< μ
  MinRate,       ///< Min. of the uniform service
  MaxRate,       ///< Max. of the uniform service
  WindowCount,   ///< s
  Capacity,      ///< N
};

inline constexpr std::size_t kSweepParameterCount = 8;

struct SweepParameterInfo {
  SweepParameter parameter;
  const char* optionName;  ///< its name on the command line
};

/// Every sweep parameter in loop order.
inline constexpr std::array<SweepParameterInfo, kSweepParameterCount> kSweepParameters = {{
    {SweepParameter::ArrivalOrder, "r"},
    {SweepParameter::ArrivalRate, "lambda"},
    {SweepParameter::ServiceOrder, "k"},
    {SweepParameter::ServiceRate, "mu"},
    {SweepParameter::MinRate, "min"},
    {SweepParameter::MaxRate, "max"},
    {SweepParameter::WindowCount, "s"},
    {SweepParameter::Capacity, "N"},
}};

inline constexpr std::size_t indexOf(SweepParameter parameter) {
  return static_cast<std::size_t>(parameter);
}
