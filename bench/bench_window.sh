#!/usr/bin/env bash
# Times the main window offscreen on generated corpora (see bench_window.cpp):
#   - Refresh List of SMALL files until the lists are ready to scroll, against
#     the whole `quorvel-cli list --recurse` process on the same folder and
#     against read_floor (bench/read_floor.c), the plain C reader of the tags;
#   - a click on the "Artist" header with LARGE files listed;
#   - typing into the filter box, key by key, with LARGE files listed;
#   - the peak memory of the window process with LARGE files, and empty;
#   - the heap allocations of list repaints with SMALL and LARGE files.
#   bench/bench_window.sh [BUILD_DIR] [SMALL] [LARGE] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
small=${2:-10000}
large=${3:-100000}
runs=${4:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$build" --target quorvel-cli make_corpus bench_window read_floor >/dev/null
cli="$build/src/cli/quorvel-cli"
window="$build/bench/bench_window"
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak_kib() { { /usr/bin/time -v "$@" >/dev/null; } 2>&1 | awk -F': ' '/Maximum resident/ { print $2 }'; }

"$build/bench/make_corpus" "$work/small" "$small"
"$cli" list --recurse "$work/small" >/dev/null   # warm the cache
cli_times=$(for run in $(seq "$runs"); do
  { /usr/bin/time -f '%e %U %S' "$cli" list --recurse "$work/small" >/dev/null; } 2>&1 | tail -n1
done)
cli_ms=$(echo "$cli_times" | awk '{ print $1 * 1000 }' | median)
cli_cpu_ms=$(echo "$cli_times" | awk '{ print ($2 + $3) * 1000 }' | median)
floor_ms=$(for run in $(seq "$runs"); do
  { /usr/bin/time -f '%e' "$build/bench/read_floor" "$work/small" >/dev/null; } 2>&1 | tail -n1
done | awk '{ print $1 * 1000 }' | median)
refresh=$("$window" refresh "$work/small" "$runs")
echo "$refresh"
refresh_ms=$(echo "$refresh" | awk '/^refresh_ms/ { print $NF }')
refresh_cpu_ms=$(echo "$refresh" | awk '/^refresh_cpu_ms/ { print $NF }')
printf 'quorvel-cli list, whole process  median %.0f ms wall, %.0f ms CPU\n' "$cli_ms" "$cli_cpu_ms"
printf 'Refresh List / quorvel-cli list  %.2f wall, %.2f CPU\n' \
  "$(echo "$refresh_ms / $cli_ms" | bc -l)" "$(echo "$refresh_cpu_ms / $cli_cpu_ms" | bc -l)"
printf 'read_floor, whole process  median %.0f ms wall\n' "$floor_ms"
printf 'Refresh List / read_floor  %.2f wall\n' "$(echo "$refresh_ms / $floor_ms" | bc -l)"

start=$(date +%s)
"$build/bench/make_corpus" "$work/large" "$large"
echo "corpus of $large files written in $(( $(date +%s) - start )) s"
"$cli" list --recurse "$work/large" >/dev/null   # warm the cache
"$window" sort "$work/large" "$runs"
"$window" filter "$work/large" "$runs"

empty=$(peak_kib "$window" load)
with_small=$(peak_kib "$window" load "$work/small")
with_large=$(peak_kib "$window" load "$work/large")
printf 'peak memory: empty window %d KiB, %d files %d KiB, %d files %d KiB (%.2f KiB per file over empty)\n' \
  "$empty" "$small" "$with_small" "$large" "$with_large" "$(echo "($with_large - $empty) / $large" | bc -l)"

echo "repaint allocations, $small files:"
"$window" paint "$work/small"
echo "repaint allocations, $large files:"
"$window" paint "$work/large"
