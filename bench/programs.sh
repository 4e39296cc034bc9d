#!/usr/bin/env bash
# Every program as a whole against a reference command that moves the same
# bytes, on the world database that dbimport makes of the shared X-Plane
# data. Each pair is run alternately (program, reference, program, ...) and
# the medians are set against each other; the machine may be shared, so only
# the ratios count.
#   dbmerge   headless, 3,500 edited records each answered Update
#             / cp -r of both database directories
#   navigate  the automatic route KBOS-KSFO by VORs, 90 NM legs, a TSV log
#             / cat of every letter file
#   veltaris  headless, start to exit / /bin/true (a difference in ms)
#   idxsort   every record in a wrong file
#             / cp -r, then an fsync of every copied file; and a second
#             reference that also frees the files it replaces, as idxsort
#             must (cp -r, fsync, rm -rf of the old folder): on a disk
#             mounted with discard, freeing blocks is work of its own
#   dbimport  the world data / zcat of the same files to /dev/null
#
# Usage: bench/programs.sh [PAIRS]         (default 7)
#        BEFORE=DIR bench/programs.sh ...  also runs the programs of DIR (the
#            bin folder of another build) in the same alternation, and
#            prints its figures beside: before and after from one run.
#        bench/programs.sh navigate [PAIRS]  (default 21) the navigate
#            comparison alone.
#        bench/programs.sh scale [PAIRS]   (default 3) dbmerge, idxsort, the
#            name search and the whole-database list at 1, 2, 4 and 8 times
#            the world (records copied under new identifiers): ratios and
#            peak memory at each size, and the times of scanAll and of the
#            list; with BEFORE, a line of the other build's figures under
#            each size.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=compare
if [ "${1:-}" = scale ] || [ "${1:-}" = navigate ]; then
  mode=$1
  shift
fi
pairs=${1:-$(case $mode in scale) echo 3 ;; navigate) echo 21 ;; *) echo 7 ;; esac)}
data=${VELTARIS_SHARED_DIR:-$PWD/../shared}/data/xplane
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target dbmerge idxsort dbimport navigate veltaris \
  programs_tool dbmerge_world planning_bench >/dev/null

bin=$PWD/build/default
tool=$bin/bench/datafiles/programs_tool
timer=$bin/bench/dbmerge/dbmerge_world  # "run PROGRAM...": "12.3 ms, 4567 KB peak, status 0"
work=$bin/bench-programs
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
"$bin/bin/dbimport" --quiet "$work/world" "$data/apt.dat.gz" "$data/nav.dat.gz"

ms() { awk '{print $1}'; }
kb() { awk '{print $3}'; }  # of the timer's line
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
fresh() { rm -rf "$work/run" && cp -a "$1" "$work/run" && sync; }

# dbmerge's answers: the two directories, then F10 (Update) on every screen.
answers() {  # $1 screens
  printf 'type "cur"\nkey Tab\ntype "new"\nkey F10\n'
  for ((i = 0; i < $1 + 10; i++)); do echo "key F10"; done
}

# The medians of one comparison, run alternately: sets m_prog, m_ref, peak
# (and m_before, peak_before with BEFORE). $1 a function that runs the
# program of $programs once and prints the tool's line, $2 the same for the
# reference.
programs=$bin/bin
compare() {
  local p=() r=() b=() out
  peak=0 peak_before=0
  for ((n = 0; n < pairs; n++)); do
    if [ -n "${BEFORE:-}" ]; then
      out=$(programs=$BEFORE $1)
      b+=("$(echo "$out" | ms)")
      peak_before=$(echo "$out" | kb)
    fi
    out=$($1)
    p+=("$(echo "$out" | ms)")
    peak=$(echo "$out" | kb)
    r+=("$($2 | ms)")
  done
  m_prog=$(printf '%s\n' "${p[@]}" | median)
  m_ref=$(printf '%s\n' "${r[@]}" | median)
  [ -z "${BEFORE:-}" ] || m_before=$(printf '%s\n' "${b[@]}" | median)
}

# The runs, on the database of $world and the merge pair of $pair.
dbmerge_once() {
  fresh "$pair"
  (cd "$work/run" && VELTARIS_DISPLAY=headless VELTARIS_SCRIPT="$work/answers.txt" \
    "$timer" run "$programs/dbmerge")
}
copy_pair_once() {
  fresh "$pair"
  "$timer" run sh -c "mkdir '$work/run/copy' && cp -r '$work/run/cur' '$work/run/new' '$work/run/copy/'"
}
idxsort_once() {
  fresh "$misplaced"
  (cd "$work/run" && "$timer" run "$programs/idxsort")
}
durable_copy_once() {
  fresh "$misplaced"
  "$timer" run sh -c "cp -r '$work/run' '$work/copy' && sync '$work'/copy/*"
  rm -rf "$work/copy"
}
replacing_copy_once() {
  fresh "$misplaced"
  "$timer" run sh -c "cp -r '$work/run' '$work/copy' && sync '$work'/copy/* && rm -rf '$work/run'"
  rm -rf "$work/copy"
}
navigate_once() {
  (cd "$work/nav" && VELTARIS_DISPLAY=headless "$timer" run "$programs/navigate" 2>/dev/null \
    --leg-length 90 --log "$work/nav/log.tsv")
}
cat_once() { "$timer" run sh -c "cat '$work/world'/*.IDX >/dev/null"; }
veltaris_once() {
  (cd "$work/shell" && VELTARIS_DISPLAY=headless VELTARIS_MODE=vga \
    VELTARIS_SCRIPT="$work/shell/script.txt" "$timer" run "$programs/veltaris")
}
true_once() { "$timer" run /bin/true; }
dbimport_once() {
  "$timer" run "$programs/dbimport" --quiet --replace "$work/import" "$data/apt.dat.gz" \
    "$data/nav.dat.gz"
}
zcat_once() { "$timer" run sh -c "zcat '$data/apt.dat.gz' '$data/nav.dat.gz' >/dev/null"; }

line() {  # $1 label, $2 reference label, $3 goal ratio
  awk -v l="$1" -v rl="$2" -v p="$m_prog" -v r="$m_ref" -v g="$3" -v kb="$peak" 'BEGIN {
    printf "%-9s %9.1f ms  %-22s %9.1f ms  ratio %5.2f  goal <= %-4s %-7s  peak %d MB\n",
      l, p, rl, r, p / r, g, (p / r <= g ? "met" : "NOT MET"), kb / 1024 }'
  before_line "$1" "$3"
}
before_line() {  # $1 label, $2 goal ratio, $3 "diff" for a difference
  [ -n "${BEFORE:-}" ] || return 0
  awk -v l="$1" -v p="$m_before" -v r="$m_ref" -v g="$2" -v d="${3:-}" -v kb="$peak_before" 'BEGIN {
    if (d == "diff") printf "  before  %9.1f ms  %33s  +%.1f ms\n", p, "", p - r
    else printf "  before  %9.1f ms  %33s  ratio %5.2f  goal <= %-4s %-7s  peak %d MB\n",
      p, "", p / r, g, (p / r <= g ? "met" : "NOT MET"), kb / 1024 }'
}

if [ $mode = navigate ]; then
  "$tool" navigate "$work/world" "$work/nav"
  echo "world database: $(($(cat "$work/world"/*.IDX | wc -c) / 517)) records; $pairs alternated pairs, medians"
  compare navigate_once cat_once
  line navigate "cat of the files" 1.3
  exit 0
fi

if [ $mode = compare ]; then
  pair=$work/pair
  screens=$("$tool" pair "$work/world" "$pair" 3500)
  answers "$screens" >"$work/answers.txt"
  misplaced=$work/misplaced
  "$tool" misplace "$work/world" "$misplaced"
  "$tool" navigate "$work/world" "$work/nav"
  mkdir -p "$work/shell"
  echo "move 0 0" >"$work/shell/script.txt"
  records=$(($(cat "$work/world"/*.IDX | wc -c) / 517))
  echo "world database: $records records; $pairs alternated pairs, medians"
  compare dbmerge_once copy_pair_once
  line dbmerge "cp -r of both" 2
  compare navigate_once cat_once
  line navigate "cat of the files" 1.3
  compare veltaris_once true_once
  awk -v p="$m_prog" -v r="$m_ref" -v kb="$peak" 'BEGIN {
    printf "%-9s %9.1f ms  %-22s %9.1f ms  +%.1f ms     goal <= +5   %s  peak %d MB\n",
      "veltaris", p, "/bin/true", r, p - r, (p - r <= 5 ? "met" : "NOT MET"), kb / 1024 }'
  before_line veltaris 5 diff
  compare idxsort_once durable_copy_once
  line idxsort "cp -r, fsync each" 1.3
  compare idxsort_once replacing_copy_once
  line idxsort "cp, fsync, rm the old" 1.3
  compare dbimport_once zcat_once
  line dbimport "zcat to /dev/null" 1.0
  exit 0
fi

# scale: the same world 1, 2, 4 and 8 times over.
echo "factor  records   dbmerge/cp-r  peak MB   idxsort/durable-copy  peak MB   name search/scanAll  database list/scanAll  peak MB  scanAll ms  list ms"
for factor in 1 2 4 8; do
  world=$work/world-$factor
  "$tool" scale "$work/world" "$world" "$factor"
  records=$(($(cat "$world"/*.IDX | wc -c) / 517))
  pair=$work/pair-$factor
  screens=$("$tool" pair "$world" "$pair" $((3500 * factor)))
  answers "$screens" >"$work/answers.txt"
  misplaced=$work/misplaced-$factor
  "$tool" misplace "$world" "$misplaced"
  ratio() { awk -v p="$1" -v r="$m_ref" 'BEGIN {printf "%.2f", p / r}'; }
  compare dbmerge_once copy_pair_once
  merge_ratio=$(ratio "$m_prog")
  merge_peak=$((peak / 1024))
  [ -z "${BEFORE:-}" ] || merge_before=$(ratio "$m_before") merge_peak_before=$((peak_before / 1024))
  compare idxsort_once durable_copy_once
  sort_ratio=$(ratio "$m_prog")
  sort_peak=$((peak / 1024))
  [ -z "${BEFORE:-}" ] || sort_before=$(ratio "$m_before") sort_peak_before=$((peak_before / 1024))
  rm -rf "$pair" "$misplaced" "$work/run"
  # The lookups in the benchmark program of this build, then of the other.
  lookups() {  # $1 the build's folder: "scan find list peak"
    local out
    out=$("$1/bench/planning/planning_bench" --benchmark_filter='scanAll|findByName|databaseList$' \
      --benchmark_repetitions=$((pairs < 3 ? 3 : pairs)) --benchmark_report_aggregates_only=true \
      "$world" 2>/dev/null)
    echo "$out" | awk '$1 == "scanAll_median" {s = $2} $1 == "findByName_median" {f = $2}
      $1 == "databaseList_median" {l = $2; if (match($0, /peak_rss_MB=[0-9.]+/))
        p = substr($0, RSTART + 12, RLENGTH - 12)} END {print s, f, l, p}'
  }
  row() {  # $1 label, then merge ratio, its peak, sort ratio, its peak, "scan find list peak"
    awk -v l="$1" -v n="$records" -v mr="$2" -v mp="$3" -v sr="$4" -v sp="$5" -v look="$6" 'BEGIN {
      split(look, a, " ")
      printf "%5s  %8s   %10s  %7d   %18s  %7d   %18.2f  %20.2f  %7s  %10.2f  %7.2f\n", l, n, mr,
        mp, sr, sp, a[2] / a[1], a[3] / a[1], a[4], a[1], a[3] }'
  }
  row "${factor}x" "$merge_ratio" "$merge_peak" "$sort_ratio" "$sort_peak" "$(lookups "$bin")"
  [ -z "${BEFORE:-}" ] || records=before row "" "$merge_before" "$merge_peak_before" \
    "$sort_before" "$sort_peak_before" "$(lookups "$BEFORE/..")"
  rm -rf "$world"
done
