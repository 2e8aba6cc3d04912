#pragma once
// A run whose own records contradict each other cannot go on; whoever started it shows the
// message and ends the program with exit status 1.

#include <stdexcept>

class BrokenRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
