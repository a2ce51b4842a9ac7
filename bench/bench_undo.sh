#!/usr/bin/env bash
# What keeping undo information costs: Write Tags of one field into COUNT
# files through quorvel-cli, with an undo step and with --no-undo, each on a
# fresh copy of the corpus with a warm page cache, best of RUNS; and the size
# of the step per file.
#   bench/bench_undo.sh [BUILD_DIR] [COUNT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
n=${2:-1000}
runs=${RUNS:-3}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null
fi
cmake --build "$build" --target quorvel-cli make_corpus >/dev/null
cli="$build/src/cli/quorvel-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"  # never the user's own steps
"$build/bench/make_corpus" "$work/master" "$n" >/dev/null

# Best microseconds per file of "$@" on fresh copies of the corpus.
best_us() {
  local best=0
  for _ in $(seq "$runs"); do
    rm -rf "$work/c" && cp -r "$work/master" "$work/c" && sync
    find "$work/c" -type f -exec cat {} + >/dev/null
    local start=$(date +%s%N)
    "$@" >/dev/null
    local us=$(( ($(date +%s%N) - start) / 1000 / n ))
    if [ "$best" -eq 0 ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  echo "$best"
}

printf 'files %d, best of %d runs\n' "$n" "$runs"
for list in v1 v2; do
  flag=()
  [ "$list" = v2 ] && flag=(--v2)
  plain=$(best_us "$cli" write "${flag[@]}" --comment benchmarked --no-undo --recurse "$work/c")
  rm -rf "$XDG_STATE_HOME"
  kept=$(best_us "$cli" write "${flag[@]}" --comment benchmarked --recurse "$work/c")
  step=$(du -sb "$XDG_STATE_HOME/quorvel/undo/$(ls "$XDG_STATE_HOME/quorvel/undo" | sort -n | tail -1)" | cut -f1)
  printf 'write one %s field   --no-undo %6d us/file   with undo %6d us/file   ratio %s   step %d bytes/file\n' \
    "$list" "$plain" "$kept" "$(awk "BEGIN { printf \"%.2f\", $kept / ($plain > 0 ? $plain : 1) }")" $(( step / n ))
done
