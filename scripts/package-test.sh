#!/usr/bin/env bash
# The Debian package works as it is unpacked: its taluvo-cli makes a seeded run, its window
# starts (offscreen) and stays up, and its man page, desktop entry and icon are in place.
#
#   scripts/package-test.sh build/release/taluvo_2.0_amd64.deb
set -euo pipefail
package=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"

table=$("$root/usr/bin/taluvo-cli" run --seed 1)
first=$(printf '%s\n' "$table" | head -n 1)
if [[ "$first" != $'系=M/Ek/s(∞)\t計測値\t理論値' || $(printf '%s\n' "$table" | wc -l) -ne 21 ]]; then
  echo "package-test: taluvo-cli run --seed 1 printed:"
  printf '%s\n' "$table"
  exit 1
fi

# The window runs its event loop until it is closed: still up after three seconds, it started.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/taluvo" >"$root/window.log" 2>&1 || status=$?
if [[ $status -ne 124 ]]; then
  echo "package-test: the window ended with status $status:"
  cat "$root/window.log"
  exit 1
fi

for file in usr/share/man/man1/taluvo-cli.1.gz usr/share/applications/taluvo.desktop \
  usr/share/icons/hicolor/scalable/apps/taluvo.svg usr/share/doc/taluvo/README.md; do
  [[ -s "$root/$file" ]] || { echo "package-test: $file is missing"; exit 1; }
done
zcat "$root/usr/share/man/man1/taluvo-cli.1.gz" | grep -q -- '--sweep' ||
  { echo "package-test: the man page lacks the batch's options"; exit 1; }
echo "package-test: $(basename "$package") passed"
