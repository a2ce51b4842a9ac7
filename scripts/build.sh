#!/usr/bin/env bash
# Configures Quorvel in build/ and builds it.
#   scripts/build.sh [--tests] [CMAKE_OPTION...] [-- TARGET...]
# With --tests the tests are configured and their packages installed too;
# without, the tests are left out. Options before "--" go to cmake; the
# targets after it are built (all targets when none are given).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
if [ "${1:-}" = "--tests" ]; then
  tests=ON
  shift
  scripts/install-deps.sh --tests
else
  scripts/install-deps.sh
fi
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
cmake -S . -B build -G Ninja -DQUORVEL_TESTS=$tests "${options[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build build --target "${targets[@]}"
else
  cmake --build build
fi
