#include <iostream>

#include "cli/taluvo_cli.h"

int main(int argc, char** argv) {
  return TaluvoCliMain(argc, argv, std::cout, std::cerr);
}
