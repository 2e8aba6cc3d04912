#!/usr/bin/env bash
# Pictures of every tab, at start-up, after a seeded run and after a small seeded batch (its sweep
# chart on the experiment tab), drawn under Xvfb with the shipped fonts, and again at a second
# window size when one is given:
#
#   scripts/screenshots.sh [OUTDIR] [WIDTHxHEIGHT] [WINDOWS]
#
# WINDOWS is the number of windows s of the run (the window's 4 by default), e.g.
#   scripts/screenshots.sh build/screenshots 1600x1000 20
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
size=${2:-}
windows=${3:-}
make release >/dev/null
cmake --build --preset release --target taluvo_screenshots >/dev/null
xvfb-run -a -s "-screen 0 1920x1200x24" ./build/release/ui/taluvo_screenshots "$out" $size \
  ${windows:+--windows "$windows"}
echo "screenshots in $out"
