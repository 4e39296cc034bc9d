#!/usr/bin/env bash
# The merge benchmark, as ratios measured in one run:
#   - dbmerge (the program, headless, every compare screen answered with
#     Update from a script) merging a world-size new database into the
#     current one: 64,000 records each, all 26 letters changed, 5 % of the
#     records different; against copying both database directories with
#     cp -r (page cache warm, as for the merge);
#   - the record-by-record merge on a tenth of that size, extrapolated to
#     world size by the square of the size (each new record reads on
#     average half the current database), against the indexed merge.
# Whole-program timings are the median of $RUNS runs, each on a fresh copy.
# Usage: bench/dbmerge/run.sh [RUNS]   (default 5; about half a minute, most
# of it the record-by-record merge)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
cmake --preset default >/dev/null
cmake --build --preset default -j 6 --target dbmerge dbmerge_world >/dev/null

bin=$PWD/build/default
tool=$bin/bench/dbmerge/dbmerge_world
work=$bin/bench-dbmerge
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

screens=$("$tool" make "$work/world" 64000)
small_screens=$("$tool" make "$work/tenth" 6400)
records() { echo $(( $(cat "$1"/*.IDX | wc -c) / 517 )); }

{
  printf 'type "cur"\nkey Tab\ntype "new"\nkey F10\n'
  for ((i = 0; i < screens + 10; i++)); do echo "key F10"; done
} >"$work/answers.txt"

ms() { sed -E 's/^([0-9.]+) ms.*/\1/'; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
fresh() { rm -rf "$work/run" && cp -a "$work/$1" "$work/run" && sync; }

program=() copy=() engine=() peak=""
for ((i = 0; i < runs; i++)); do
  fresh world
  out=$(cd "$work/run" && VELTARIS_DISPLAY=headless VELTARIS_SCRIPT="$work/answers.txt" \
        "$tool" run "$bin/bin/dbmerge")
  program+=("$(echo "$out" | ms)")
  peak=$(echo "$out" | sed -E 's/.* ([0-9]+) KB peak.*/\1/')
  fresh world
  copy+=("$("$tool" run sh -c "mkdir '$work/run/copy' && cp -r '$work/run/cur' '$work/run/new' '$work/run/copy/'" | ms)")
  fresh world
  engine+=("$("$tool" indexed "$work/run" | ms)")
done
m_program=$(printf '%s\n' "${program[@]}" | median)
m_copy=$(printf '%s\n' "${copy[@]}" | median)
m_engine=$(printf '%s\n' "${engine[@]}" | median)

fresh tenth
m_small=$("$tool" indexed "$work/run" | ms)
fresh tenth
m_reference=$("$tool" reference "$work/run" | ms)

awk -v n="$(records "$work/world/cur")" -v s="$screens" -v p="$m_program" -v c="$m_copy" \
    -v e="$m_engine" -v kb="$peak" -v sn="$(records "$work/tenth/cur")" -v ss="$small_screens" \
    -v si="$m_small" -v r="$m_reference" 'BEGIN {
  printf "world: %d records a database, %d compare screens answered Update\n", n, s
  printf "  dbmerge (program, headless)      %9.1f ms   peak %d KB\n", p, kb
  printf "  cp -r of both directories        %9.1f ms\n", c
  printf "  indexed merge (no screens)       %9.1f ms\n", e
  printf "  dbmerge / cp -r                  %9.2f x   (goal: at most 5)\n", p / c
  printf "tenth: %d records a database, %d compare screens\n", sn, ss
  printf "  record-by-record merge           %9.1f ms\n", r
  printf "  indexed merge                    %9.1f ms\n", si
  x = r * (n / sn) * (n / sn)
  printf "  record-by-record at world size   %9.0f ms (extrapolated by the square of the size)\n", x
  printf "  extrapolated / indexed (world)   %9.0f x\n", x / e
}'
