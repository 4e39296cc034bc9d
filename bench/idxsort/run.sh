#!/usr/bin/env bash
# Benchmarks of the data layer and of idxsort on a generated world-size
# database (64,000 records over the 26 letters, about 33 MB), as ratios
# measured in the same run:
#   - scanAll against reading the same bytes raw (page cache warm);
#   - idxsort against a durable copy of the database directory (cp -r, then
#     an fsync of every copied file), and against the first form (one pass per target file).
# Each whole-program timing is the median of $RUNS runs on a fresh copy.
# Usage: bench/idxsort/run.sh [RUNS]   (default 5; takes well under a minute)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
cmake --preset default >/dev/null
cmake --build --preset default -j 6 --target idxsort idxsort_passes make_world_db datafiles_bench >/dev/null

bin=$PWD/build/default
work=$bin/bench-run
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
"$bin/bench/datafiles/make_world_db" "$work/world"

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

time_idxsort() {  # $1: program
  rm -rf "$work/db" && cp -r "$work/world" "$work/db" && sync
  local t0 t1
  t0=$(now)
  (cd "$work/db" && "$1" >/dev/null)
  t1=$(now)
  echo $(((t1 - t0) / 1000))
}

time_copy() {
  rm -rf "$work/copy" && sync
  local t0 t1
  t0=$(now)
  cp -r "$work/world" "$work/copy"
  sync "$work"/copy/*  # fsync of every copied file
  t1=$(now)
  echo $(((t1 - t0) / 1000))
}

one=() copy=() twentysix=()
for ((i = 0; i < runs; i++)); do
  one+=("$(time_idxsort "$bin/bin/idxsort")")
  copy+=("$(time_copy)")
  twentysix+=("$(time_idxsort "$bin/bench/idxsort/idxsort_passes")")
done
m_one=$(printf '%s\n' "${one[@]}" | median)
m_copy=$(printf '%s\n' "${copy[@]}" | median)
m_26=$(printf '%s\n' "${twentysix[@]}" | median)

scan=$("$bin/bench/datafiles/datafiles_bench" --benchmark_filter='rawRead|scanAll$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | grep '_median')
raw_ms=$(echo "$scan" | awk -F, '/rawRead_median/ {print $3}')
scan_ms=$(echo "$scan" | awk -F, '/scanAll_median/ {print $3}')

echo
echo "scanAll        $scan_ms ms   raw read $raw_ms ms   scanAll speed / raw speed = $(awk -v a="$raw_ms" -v b="$scan_ms" 'BEGIN {printf "%.2f", a / b}') (goal >= 0.5)"
echo "idxsort        $((m_one / 1000)) ms"
echo "durable copy   $((m_copy / 1000)) ms   idxsort / copy = $(awk -v a="$m_one" -v b="$m_copy" 'BEGIN {printf "%.2f", a / b}') (goal <= 2)"
echo "pass-per-file  $((m_26 / 1000)) ms   pass-per-file / idxsort = $(awk -v a="$m_26" -v b="$m_one" 'BEGIN {printf "%.1f", a / b}')"
