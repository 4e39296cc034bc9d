#!/usr/bin/env bash
# IDXSORT run by hand on a small database with misplaced, lower-case and
# digit-first identifiers; its help and usage errors, which touch nothing;
# then on a database with a letter file missing.
set -euo pipefail
idxsort=$1
letterfile=$2
here=$(cd "$(dirname "$0")" && pwd)
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
mkdir "$top/db"
cd "$top/db"

for c in {A..Z}; do : > "$c.IDX"; done
"$letterfile" write A.IDX "AAA|ALPHA|CA" "BOS|BOSTON IN A|MA" "1AB|DIGIT FIRST IN A|TX"
"$letterfile" write B.IDX "bdl|lower case in b|CT" "BDR|BRIDGEPORT|CT"
"$letterfile" write X.IDX "ABQ|ALBUQUERQUE IN X|NM" "XYZ|XRAY|WA"
"$letterfile" write 7.IDX "7XY|SEVEN FILE|OR"
cp 7.IDX ../seven.before

# --help and a usage error: nothing is read or written.
md5sum ./*.IDX > ../unsorted.md5
"$idxsort" --help > ../help.txt
grep -q '^usage: idxsort \[--help | --version\]' ../help.txt
grep -q 'first character' ../help.txt
status=0
"$idxsort" now > ../usage.out 2> ../usage.err || status=$?
[ "$status" -eq 2 ] || { echo "usage error: exit status $status, expected 2" >&2; exit 1; }
grep -q "idxsort: unexpected argument 'now'" ../usage.err
[ ! -s ../usage.out ]
md5sum -c --quiet ../unsorted.md5
[ "$(ls | wc -l)" -eq 27 ] || { ls; exit 1; }

"$idxsort" > ../out.txt
printf '%s\n' {A..Z} 7 | diff -u - ../out.txt
for f in $(ls ./*.IDX | sort); do
  [ -s "$f" ] || continue
  echo "== ${f#./}"
  "$letterfile" list "$f"
done > ../listing.txt
diff -u "$here/expected-listing.txt" ../listing.txt
cmp 7.IDX ../seven.before
if ls ./*.IDT >/dev/null 2>&1; then echo "rebuilt files left behind" >&2; exit 1; fi

# A missing letter file: the run stops before anything is written.
rm Q.IDX
md5sum ./*.IDX > ../before.md5
status=0
"$idxsort" > ../out2.txt 2> ../err2.txt || status=$?
[ "$status" -eq 2 ] || { echo "exit status $status, expected 2" >&2; exit 1; }
grep -q 'Runtime error 2: open "Q.IDX"' ../err2.txt
[ ! -s ../out2.txt ]
md5sum -c --quiet ../before.md5
[ "$(ls | wc -l)" -eq "$(wc -l < ../before.md5)" ] || { ls; exit 1; }
if ls ./*.IDT >/dev/null 2>&1; then echo "rebuilt files written" >&2; exit 1; fi
echo "idxsort scenario passed"
