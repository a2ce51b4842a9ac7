#!/usr/bin/env bash
# Times the full load (scan, both tags, MPEG texts, flags) of generated
# corpora through `quorvel-cli list --recurse`, warm cache, and reports the
# time per file and the peak memory.
#   bench/bench_load.sh [BUILD_DIR] [COUNTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$build" --target quorvel-cli make_corpus >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in "${counts[@]}"; do
  "$build/bench/make_corpus" "$work/c$n" "$n"
  cli="$build/src/cli/quorvel-cli"
  "$cli" list --recurse "$work/c$n" >/dev/null   # warm the cache
  best=""
  for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$cli" list --recurse "$work/c$n" >/dev/null
    ns=$(( $(date +%s%N) - start ))
    [ -z "$best" ] || [ "$ns" -lt "$best" ] && best=$ns
  done
  peak=$( { /usr/bin/time -f '%M' "$cli" list --recurse "$work/c$n" >/dev/null; } 2>&1 | tail -n1)
  rows=$("$cli" list --recurse "$work/c$n" | tail -n +2 | wc -l)
  printf 'files %6d  listed %6d  best of 5 %8.1f ms  %6.1f us/file  peak %7d KiB\n' \
    "$n" "$rows" "$(echo "$best / 1000000" | bc -l)" "$(echo "$best / 1000 / $n" | bc -l)" "$peak"
done
