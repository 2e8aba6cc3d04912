/*
 * Lends the command line the standard streams and returns its status.
 */
#include <iostream>

#include "cli/taluvo_cli.h"

int main(int argc, char** argv) {
  return taluvoCliMain(argc, argv, std::cout, std::cerr);
}
