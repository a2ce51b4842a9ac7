#!/usr/bin/env bash
# The folder load against its floor, side by side: `quorvel-cli list --recurse
# --v2` of generated corpora against read_floor (bench/read_floor.c), which
# opens each file, reads the ID3v2 header and the tag it declares, 4 bytes
# behind it and the last 128 bytes, and closes it. Prints three ratios:
#   warm    whole-process time with the files in the page cache (runs
#           alternate A B A B; the best of each is compared)
#   cold    the same with the page cache dropped before every run (needs root)
#   memory  peak resident memory per listed file above the empty process
#   bench/bench_load_floor.sh [BUILD_DIR] [COUNTS...]     (default 2000 10000)
# Set RUNS (default 5) for more rounds, COLD=0 to skip the cold runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(2000 10000)
runs=${RUNS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$build" --target quorvel-cli make_corpus read_floor >/dev/null
cli="$build/src/cli/quorvel-cli"
floor="$build/bench/read_floor"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"

# Microseconds of one run of "$@".
micros() {
  local start=$(date +%s%N)
  "$@" >/dev/null
  echo $(( ($(date +%s%N) - start) / 1000 ))
}
drop_caches() { sync; echo 3 > /proc/sys/vm/drop_caches; }
min() { printf '%s\n' "$@" | sort -n | head -n1; }

for n in "${counts[@]}"; do
  corpus="$work/c$n"
  "$build/bench/make_corpus" "$corpus" "$n"
  "$cli" list --recurse --v2 "$corpus" >/dev/null; "$floor" "$corpus" >/dev/null   # warm the cache
  warm_cli=() warm_floor=() cold_cli=() cold_floor=()
  for run in $(seq "$runs"); do
    warm_floor+=("$(micros "$floor" "$corpus")")
    warm_cli+=("$(micros "$cli" list --recurse --v2 "$corpus")")
  done
  if [ "${COLD:-1}" != 0 ]; then
    for run in $(seq "$runs"); do
      drop_caches; cold_floor+=("$(micros "$floor" "$corpus")")
      drop_caches; cold_cli+=("$(micros "$cli" list --recurse --v2 "$corpus")")
    done
  fi
  empty=$( { /usr/bin/time -f '%M' "$cli" list --recurse --v2 "$work/empty" >/dev/null; } 2>&1 | tail -n1)
  peak=$( { /usr/bin/time -f '%M' "$cli" list --recurse --v2 "$corpus" >/dev/null; } 2>&1 | tail -n1)
  wf=$(min "${warm_floor[@]}"); wc=$(min "${warm_cli[@]}")
  printf 'files %6d  warm: floor %8.1f ms  list %8.1f ms  ratio %5.2f\n' "$n" \
    "$(echo "$wf / 1000" | bc -l)" "$(echo "$wc / 1000" | bc -l)" "$(echo "$wc / $wf" | bc -l)"
  if [ ${#cold_cli[@]} -gt 0 ]; then
    cf=$(min "${cold_floor[@]}"); cc=$(min "${cold_cli[@]}")
    printf 'files %6d  cold: floor %8.1f ms  list %8.1f ms  ratio %5.2f\n' "$n" \
      "$(echo "$cf / 1000" | bc -l)" "$(echo "$cc / 1000" | bc -l)" "$(echo "$cc / $cf" | bc -l)"
  fi
  printf 'files %6d  memory: empty %7d KiB  peak %7d KiB  %6.2f KiB per file\n' "$n" "$empty" "$peak" \
    "$(echo "($peak - $empty) / $n" | bc -l)"
  rm -rf "$corpus"
done
