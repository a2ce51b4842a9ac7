#!/usr/bin/env bash
# Builds Quorvel with its tests and runs every test. CTest gives each test a
# home and XDG folders of its own under build/tests/home, so no test reads or
# writes the user's real settings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --tests
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 300
