#!/usr/bin/env bash
# Pictures of every tab, at start-up and after a seeded run, drawn under Xvfb with the shipped
# fonts: scripts/screenshots.sh [OUTDIR] [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
make build >/dev/null
xvfb-run -a -s "-screen 0 1920x1200x24" ./build/release/ui/taluvo_screenshots "$out" ${2:-}
echo "screenshots in $out"
