#pragma once
// The command line of taluvo-cli: parses the arguments and runs the chosen command.

#include <iosfwd>

/// Returns the exit status.
int taluvoCliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
