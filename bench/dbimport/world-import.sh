#!/usr/bin/env bash
# The world import of the shared X-Plane data against zcat of the same files
# to /dev/null, in one run: best of N rounds each, the ratio, and the import's
# peak memory against the size of the uncompressed input.
# Usage: bench/dbimport/world-import.sh [ROUNDS] [DBIMPORT]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
dbimport=${2:-build/default/bin/dbimport}
shared=${VELTARIS_SHARED_DIR:-../shared}
apt=$shared/data/xplane/apt.dat.gz
nav=$shared/data/xplane/nav.dat.gz
[ -x "$dbimport" ] || { echo "world-import: build dbimport first ($dbimport)" >&2; exit 1; }
[ -f "$apt" ] && [ -f "$nav" ] || { echo "world-import: no shared data at $shared" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
best() { sort -g | head -1; }

zcat_times=() import_times=()
for ((i = 0; i < rounds; i++)); do
    t0=$(now); zcat "$apt" "$nav" >/dev/null; t1=$(now)
    zcat_times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
    t0=$(now); "$dbimport" --quiet --replace "$work/world" "$apt" "$nav"; t1=$(now)
    import_times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')")
done
z=$(printf '%s\n' "${zcat_times[@]}" | best)
d=$(printf '%s\n' "${import_times[@]}" | best)
printf 'zcat to /dev/null   best of %d: %.3f s\n' "$rounds" "$z"
printf 'dbimport world      best of %d: %.3f s\n' "$rounds" "$d"
awk -v d="$d" -v z="$z" 'BEGIN { printf "ratio dbimport/zcat: %.2f (goal: at most 3)\n", d / z }'

bytes=$(zcat "$apt" "$nav" | wc -c)
if [ -x /usr/bin/time ]; then
    rss=$(/usr/bin/time -f %M "$dbimport" --quiet "$work/world2" "$apt" "$nav" 2>&1 >/dev/null | tail -1)
    awk -v r="$rss" -v b="$bytes" 'BEGIN { printf "peak memory: %d KiB for %d KiB of uncompressed input (%.1f %%)\n", r, b / 1024, r * 102400 / b }'
fi
"$dbimport" --no-progress "$work/world3" "$apt" "$nav"
