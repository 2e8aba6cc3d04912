#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Taluvo needs, and the
# decimal-comma locale the number-format tests run under. Does nothing when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang-tidy
  qt6-base-dev libqcustomplot-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libeigen3-dev nlohmann-json3-dev
  libboost-math-dev librandom123-dev parallel
  xvfb locales
)

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The texts of numbers must not follow the C library's locale; a test proves it under one
# whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "setup: generating the locale de_DE.UTF-8"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
