#!/usr/bin/env bash
# The lookups on the world database that dbimport makes of the shared X-Plane
# data (about 45,000 places, 39,000 of them in the files A to Z), as ratios
# to scanAll of the same files measured in the same run:
#   - a name search that reads the 26 letter files and the digit files,
#     whole names and their words (goal: at most 1.5 x scanAll of A to Z);
#   - "DATABASE", from the press to the list of every record shown on the
#     headless VGA screen (goal: at most 3 x scanAll, and under 150 ms);
#   - that list scrolled by a page (goal: under 2 ms);
#   - whole plans from the press on NAVIGATE to the launch, the program's own
#     waits taken out: an automatic route by identifiers and a manual route
#     of ten points, with each identifier search set beside scanAll.
# Usage: bench/planning/run.sh [REPETITIONS]   (default 7; medians)
set -euo pipefail
cd "$(dirname "$0")/../.."
reps=${1:-7}
data=${VELTARIS_SHARED_DIR:-../shared}/data/xplane
cmake --preset default >/dev/null
cmake --build --preset default -j 6 --target dbimport planning_bench >/dev/null

bin=$PWD/build/default
work=$bin/bench-planning
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
"$bin/bin/dbimport" --quiet "$work/world" "$data/apt.dat.gz" "$data/nav.dat.gz"

out=$("$bin/bench/planning/planning_bench" --benchmark_repetitions="$reps" \
  --benchmark_report_aggregates_only=true "$work/world" 2>/dev/null)
# $1 benchmark, $2 statistic (median, min): the time, and its unit.
at() { echo "$out" | awk -v n="$1_$2" '$1 == n {print $2}'; }
unit() { echo "$out" | awk -v n="$1_median" '$1 == n {print $3}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
counter() { echo "$out" | awk '$1 == "databaseList_median"' | sed -n "s/.*$1=\([0-9.k]*\).*/\1/p"; }
line() {  # $1 label, $2 benchmark, $3 goal
  local m f
  m=$(at "$2" median) f=$(at "$2" min)
  printf '%-30s median %8s %s  fastest %8s %s' "$1" "$m" "$(unit "$2")" "$f" "$(unit "$2")"
  if [ "$2" != scanAll ] && [ "$(unit "$2")" = ms ]; then
    printf '   / scanAll: median %s, fastest %s' "$(ratio "$m" "$(at scanAll median)")" \
      "$(ratio "$f" "$(at scanAll min)")"
  fi
  printf '   %s\n' "$3"
}
echo
line "scanAll of A to Z" scanAll ""
line "name search (36 files)" findByName "(goal <= 1.5)"
line "DATABASE pressed to shown" databaseList "(goal <= 3, < 150 ms)"
line "DATABASE list, one page down" databasePageDown "(goal < 2 ms)"
echo "peak resident size with the list shown: $(counter peak_rss_MB) MB; pages faulted in by each list: $(counter page_faults)"
# The plans, and each of their lookups beside scanAll (medians).
scan=$(at scanAll median)
for plan in automaticRoutePlan manualRoutePlan; do
  echo "$out" | awk -v n="${plan}_median" -v plan="$plan" -v scan="$scan" '$1 == n {
    printf "%-30s median %8s %s (first click to the launch, %s)\n", plan, $2, $3, $NF
    for (i = 7; i < NF; ++i) {
      split($i, kv, "=")
      printf "  lookup %-4s %7.1f us   / scanAll: %.3f\n", kv[1], kv[2], kv[2] / 1000 / scan
    }
  }'
done
