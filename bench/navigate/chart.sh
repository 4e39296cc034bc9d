#!/usr/bin/env bash
# The chart with its base map beside today's chart: the built navigate,
# headless, draws the chart of the demo route (Hanscom Field to Burlington,
# legs of 40 NM) and of Heathrow to Charles de Gaulle (world database of the
# shared X-Plane data) 200 times, once as built (the map in its data
# folder) and once as a copy without the data folder beside it; the time a
# chart takes in each and the ratio. Then the base map's own figures.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
bin=build/default/bin/navigate
handoff=build/default/tests/scenarios/navigate/navigate_handoff
bench=build/default/bench/navigate/navigate_chart_bench
for f in "$bin" "$handoff" "$bench" build/default/data/demo/A.IDX; do
  [ -e "$f" ] || { echo "build first: cmake --build --preset default ($f)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bare/bin"
cp "$bin" "$work/bare/bin/navigate"
# Its modules stay within reach: only the data folder is missing.
[ -d build/default/lib ] && ln -s "$root/build/default/lib" "$work/bare/lib"
cp -r build/default/data/demo "$work/demo"
shared=${VELTARIS_SHARED_DIR:-$root/../shared}/data/xplane
build/default/bin/dbimport -q "$work/world" "$shared/apt.dat.gz" "$shared/nav.dat.gz"
cp "$work/demo/Aircraft.dat" "$work/world/"
mkdir "$work/a" "$work/b"
(cd "$work/a" && "$root/$handoff" ../demo auto KBED:A KBTV:A)
(cd "$work/b" && "$root/$handoff" ../world auto EGLL:A LFPG:A)
draws=200
{ echo 'key G'; echo 'key Ctrl+Del'; echo 'type "40"'; echo 'key Enter'; } > "$work/a/start.txt"
: > "$work/b/start.txt"
for d in a b; do
  cp "$work/$d/start.txt" "$work/$d/once.txt"
  cp "$work/$d/start.txt" "$work/$d/many.txt"
  for _ in $(seq $draws); do echo 'key C'; done >> "$work/$d/many.txt"
done
# The best of five runs, in milliseconds.
run() {  # program dir script
  local best=
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s%N)
    (cd "$2" && VELTARIS_DISPLAY=headless VELTARIS_SCRIPT=$3 "$1")
    t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
for d in a b; do
  name=$([ $d = a ] && echo "KBED-KBTV (demo)" || echo "EGLL-LFPG (world)")
  with=$(( $(run "$root/$bin" "$work/$d" many.txt) - $(run "$root/$bin" "$work/$d" once.txt) ))
  without=$(( $(run "$work/bare/bin/navigate" "$work/$d" many.txt) - $(run "$work/bare/bin/navigate" "$work/$d" once.txt) ))
  awk -v n="$name" -v w="$with" -v o="$without" -v d=$draws 'BEGIN {
    printf "%-18s chart with the map %7.2f ms, today'"'"'s chart %7.2f ms, ratio %.1f\n",
      n, w / d / 1000, o / d / 1000, (o > 0 ? w / o : 0) }'
done
"$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E '_median' | awk '{ printf "%-48s %8s %s\n", $1, $2, $3 }'
