#!/usr/bin/env bash
# Cover art in the window, offscreen: the thumbnail of a 5 MiB JPEG front
#   cover (the core's read and decode, and the cover view), and the Down key
#   held through the ID3v2.x list of 1,000 files holding 200 KiB covers and
#   of 60 files holding 5 MiB covers.
# bench_batch.sh times setting the cover on the same number of files.
#   bench/bench_cover.sh [BUILD_DIR] [COUNT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
n=${2:-1000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$build" --target quorvel-cli make_corpus bench_cover >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_cover" thumbnail 15
"$build/bench/make_corpus" "$work/c" "$n"
"$build/bench/bench_cover" image "$work/cover.jpg" 204800
"$build/src/cli/quorvel-cli" cover --set "$work/cover.jpg" --recurse "$work/c" >/dev/null
"$build/bench/bench_cover" arrows "$work/c"
# The same through 60 files holding 5 MiB covers: every decode outlasts a
# key, so only the last row's is shown.
"$build/bench/make_corpus" "$work/big" 60
"$build/bench/bench_cover" image "$work/big.jpg" $((5 << 20))
"$build/src/cli/quorvel-cli" cover --set "$work/big.jpg" --recurse "$work/big" >/dev/null
"$build/bench/bench_cover" arrows "$work/big"
