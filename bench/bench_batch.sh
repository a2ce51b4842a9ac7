#!/usr/bin/env bash
# Times four batch commands on 1,000 files through quorvel-cli and compares
# the rewrites with plain copies of the same files (their floor):
#   write one ID3v2 field, set one 200 KiB cover, rename by format, strip the
#   ID3v2 tag.
#   bench/bench_batch.sh [BUILD_DIR] [COUNT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
n=${2:-1000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$build" --target quorvel-cli make_corpus copy_floor bench_cover >/dev/null
cli="$build/src/cli/quorvel-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_corpus" "$work/master" "$n"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_cover" image "$work/cover.jpg" 204800

# Runs "$@" on a fresh copy of the corpus and prints its microseconds per file.
timed() {
  rm -rf "$work/c" && cp -r "$work/master" "$work/c" && sync
  find "$work/c" -type f -exec cat {} + >/dev/null
  local start=$(date +%s%N)
  "$@" >/dev/null
  echo $(( ($(date +%s%N) - start) / 1000 / n ))
}

copy_us=$(timed cp -r "$work/c" "$work/copy")
rm -rf "$work/copy" "$work/c" && cp -r "$work/master" "$work/c" && sync
flushed_us=$("$build/bench/copy_floor" "$work/c")
write_us=$(timed "$cli" write --v2 --comment "benchmarked" --recurse "$work/c")
cover_us=$(timed "$cli" cover --set "$work/cover.jpg" --recurse "$work/c")
rename_us=$(timed "$cli" rename --v2 --name-format "<Artist> - <Title>" --recurse "$work/c")
strip_us=$(timed "$cli" remove --v2 --recurse "$work/c")
printf 'files %d\n' "$n"
printf 'copy of every file            %6d us/file\n' "$copy_us"
printf 'flushed copy (rewrite floor)  %6d us/file\n' "$flushed_us"
printf 'write one ID3v2 field        %6d us/file\n' "$write_us"
printf 'set a 200 KiB cover          %6d us/file\n' "$cover_us"
printf 'rename by format             %6d us/file\n' "$rename_us"
printf 'remove the ID3v2 tag         %6d us/file\n' "$strip_us"
