#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Taluvo needs, and the
# decimal-comma locale the number-format tests run under. Says what it installs and why before
# it does; does nothing when all is present.
set -euo pipefail

# Each package with why it is needed.
needs=(
  "build-essential:the C++ compiler"
  "cmake:the build"
  "ninja-build:the build"
  "pkg-config:finding the libraries"
  "ccache:faster rebuilds"
  "qt6-base-dev:the window"
  "qt6-l10n-tools:the window's English (lrelease)"
  "libqcustomplot-dev:the window's charts"
  "fonts-ipafont-gothic:the window's Japanese texts"
  "fonts-ipafont-mincho:the charts' Japanese texts"
  "fontconfig:the window's fonts"
  "libcli11-dev:the command line's options"
  "libeigen3-dev:the exact theory of large models"
  "nlohmann-json3-dev:the command line's JSON"
  "libboost-math-dev:confidence intervals"
  "librandom123-dev:independent random streams"
  "libssl-dev:checksums of the parts of a sharded batch"
  "libgtest-dev:the tests"
  "libgmock-dev:the tests"
  "libbenchmark-dev:the benchmarks"
  "xvfb:screenshots of the window"
  "parallel:the sharded-batch test"
  "locales:the decimal-comma test"
  "clang-format:the format check"
  "clang-tidy:the static analysis of CI"
  "dpkg-dev:the Debian package's dependencies (make package)"
)

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

missing=()
for need in "${needs[@]}"; do
  package=${need%%:*}
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
    printf 'setup: will install %-22s for %s\n' "$package" "${need#*:}"
  fi
done

if ((${#missing[@]} > 0)); then
  echo "setup: installing ${#missing[@]} Debian packages with apt-get${sudo:+ (through sudo)}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The texts of numbers must not follow the C library's locale; a test proves it under one
# whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "setup: generating the locale de_DE.UTF-8, for the decimal-comma test"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
