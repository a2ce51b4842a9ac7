#!/usr/bin/env bash
# Builds the program (and quorvel-cli beside it, no test program) and starts
# it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -- quorvel quorvel-cli
exec build/quorvel "$@"
