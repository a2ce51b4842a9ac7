#!/usr/bin/env bash
# Builds Quorvel with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DQUORVEL_TESTS=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
