// Runs a fuzz target on random inputs for a number of seconds, so that the targets need no
// fuzzing engine to build and CTest can run them for a while: fuzz_target SECONDS [SEED].
// A crash, a sanitizer report or a failed check ends the program.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  std::uint64_t state = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261216;
  const auto next = [&state] {
    // xorshift64*: plenty for choosing bytes.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ull;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::uint8_t> input;
  long long inputs = 0;
  while (std::chrono::steady_clock::now() < end) {
    input.resize(next() % 64);
    for (std::uint8_t& byte : input) {
      byte = static_cast<std::uint8_t>(next());
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++inputs;
  }
  std::printf("%lld inputs\n", inputs);
  return 0;
}
