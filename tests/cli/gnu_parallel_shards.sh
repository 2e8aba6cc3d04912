#!/usr/bin/env bash
# Four shards of a batch made side by side by GNU parallel and merged are the batch made in one
# process, byte for byte: gnu_parallel_shards.sh TALUVO_CLI
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=(batch --streams independent --seed 99 --trials 6 --T 300
  --sweep lambda=0.4:0.9:0.1 --sweep s=1:2:1)
"$cli" "${args[@]}" --out "$work/single.txt"
parallel --will-cite --halt now,fail=1 \
  "$cli" "${args[@]}" --jobs 1 --shard {}/4 --out "$work/part{}.txt" ::: 0 1 2 3
"$cli" merge "$work"/part*.txt --out "$work/merged.txt"
cmp "$work/single.txt" "$work/merged.txt"
cmp "$work/single.txt.summary.csv" "$work/merged.txt.summary.csv"
echo "4 shards through GNU parallel merge into the single-process batch"
