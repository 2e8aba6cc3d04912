#!/usr/bin/env bash
# Times `taluvo-cli run` against the floor (taluvo_floor: the smallest loop that makes the same
# run from the same stream, bench/floor_loop.h) as whole processes, paired run by run with
# farm-bench, and prints the median ratio of CPU time for each model. The benchmark
# BM_Floor*/BM_HeapFloorWindows in taluvo_bench first proves that the floor's totals equal the
# engine's to the last bit; here the arrivals and the longest line are compared once more.
#
#   bench/pair_with_floor.sh [BUILD_DIR] [RUNS]      (build/release, 7 pairs by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-7}
cli="$build/cli/taluvo-cli"
floor="$build/bench/taluvo_floor"
seed=20261216

pair() {
  local name=$1 cli_options=$2 floor_options=$3
  local table totals
  # shellcheck disable=SC2086
  table=$("$cli" run --seed "$seed" $cli_options)
  # shellcheck disable=SC2086
  totals=$("$floor" --seed "$seed" $floor_options)
  # The table prints a large count in five significant digits (1.99929E6).
  same() {
    local caption=$1 value=$2 printed
    printed=$(awk -F'\t' -v c="$caption" '$1 == c {print $2}' <<<"$table")
    awk -v a="$value" -v b="$printed" 'BEGIN {d = a - b; if (d < 0) d = -d; exit !(d <= 5e-6 * a)}'
  }
  local arrivals longest
  arrivals=$(awk -F'\t' '$1 == "arrivals" {print $2}' <<<"$totals")
  longest=$(awk -F'\t' '$1 == "maxQueueLength" {print $2}' <<<"$totals")
  if ! same "総来客数(人)" "$arrivals" || ! same "最大待ち行列長(人)" "$longest"; then
    echo "$name: the floor's arrivals ($arrivals) or longest line ($longest) are not the run's" >&2
  fi
  local ratio
  # shellcheck disable=SC2086
  ratio=$(farm-bench -n "$runs" --timeout 900 --vs "$floor --seed $seed $floor_options" -- \
    "$cli" run --seed "$seed" $cli_options | awk '$1 == "A/B" && $2 == "cpu" {print $4}')
  printf '%-34s %s\n' "$name" "$ratio"
}

echo "model                              taluvo-cli / floor, CPU, median of $runs pairs"
for T in 1000000 10000000; do
  pair "start-up model, T = $T" "--T $T" "--T $T"
  pair "M/M/1 ρ = 0.8, T = $T" "--s 1 --k 1 --mu 1 --T $T" "--s 1 --k 1 --mu 1 --T $T"
done
pair "ρ = 2 unbounded, T = 1000000" "--lambda 2 --allow-overload --T 1000000" "--lambda 2 --T 1000000"
for s in 16 24 32 64 256 1024; do
  lambda=$(awk -v s="$s" 'BEGIN {printf "%.6g", 0.2 * s}')
  T=$(awk -v s="$s" 'BEGIN {printf "%d", 25000000 / s}')
  pair "s = $s ρ = 0.8 against a heap floor" "--s $s --lambda $lambda --T $T" "--heap --s $s --lambda $lambda --T $T"
done
