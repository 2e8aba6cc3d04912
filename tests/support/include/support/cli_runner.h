#pragma once
// Runs taluvo-cli in the test's own process and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "cli/taluvo_cli.h"

struct CliOutcome {
  int status;
  std::string out;
  std::string err;
};

inline CliOutcome cli(std::vector<std::string> args) {
  args.insert(args.begin(), "taluvo-cli");
  std::vector<const char*> argv;
  for (const auto& a : args) {
    argv.push_back(a.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = taluvoCliMain(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

/// What a command printed, line by line.
inline std::vector<std::string> outputLines(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    found.push_back(line);
  }
  return found;
}
