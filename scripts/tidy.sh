#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy on the layers below the window, read from the
# compile database of a build (the test build by default). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
log="$build/tidy.log"
# The table of the classic stream's uniforms is built at compile time in more steps than clang
# allows by default; g++'s own warning options mean nothing to clang.
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-fconstexpr-steps=1000000000 \
  -extra-arg=-Wno-unknown-warning-option \
  '/(engine|input|results|batch|cli)/src/' >"$log" 2>&1; then
  grep -E '(warning|error):' "$log" || tail -n 20 "$log"
  echo "tidy: failed (whole log: $log)"
  exit 1
fi
echo "tidy: no findings"
