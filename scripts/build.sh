#!/usr/bin/env bash
# Configures Quorvel in build/ and builds it.
#   scripts/build.sh [CMAKE_OPTION...] [-- TARGET...]
# Options before "--" go to cmake; the targets after it are built (all
# targets when none are given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build build --target "${targets[@]}"
else
  cmake --build build
fi
