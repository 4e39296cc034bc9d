#!/usr/bin/env bash
# One run of the navigation benchmarks on the world database, with the
# ratios: the automatic route (database read included) to scanAll of the
# same files, and the figures of the log and the PDF.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=build/default/bench/navigate/navigate_bench
[ -x "$bench" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$out"
median() { grep "^\"$1_median\"" "$out" | cut -d, -f3; }
unit() { grep "^\"$1_median\"" "$out" | cut -d, -f5 | tr -d '"'; }
scan=$(median BM_ScanAll)
route=$(median BM_AutomaticRouteBostonSanFrancisco)
log=$(median BM_NavLog40Legs)
pdf=$(median BM_KneeboardPdf40Legs)
printf 'scanAll of the world database:       %8.2f %s\n' "$scan" "$(unit BM_ScanAll)"
printf 'KBOS-KSFO VORs, 90 NM, with the read: %8.2f %s\n' "$route" "$(unit BM_AutomaticRouteBostonSanFrancisco)"
awk -v a="$route" -v b="$scan" 'BEGIN { printf "ratio route/scanAll: %.2f (goal: at most 3)\n", a / b }'
printf 'navigation log of 40 legs:           %8.1f %s (goal: under 1 ms)\n' "$log" "$(unit BM_NavLog40Legs)"
printf 'kneeboard PDF of 40 legs:            %8.2f %s\n' "$pdf" "$(unit BM_KneeboardPdf40Legs)"
