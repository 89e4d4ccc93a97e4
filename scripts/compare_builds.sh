#!/usr/bin/env bash
# Compares two builds' pelu-query on the same data file: sound keys and
# respellings of a large word list, look-ups of that list and of misspelt
# variants (with every candidate), and scans for a set of texts in both
# modes.  Prints the number of differing lines per check; exit 1 on any.
#   scripts/compare_builds.sh OLD_BUILD NEW_BUILD [DATA_FILE]
# A change that must not alter behaviour should give 0 everywhere.
set -uo pipefail
old=$1/tools/pelu-query
new=$2/tools/pelu-query
data=${3:-$2/data/PELU.dat}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Words: the system word lists, plus each with a letter dropped, doubled
# and two neighbours swapped, so that the sound-alike paths are used.
cat /usr/share/dict/american-english-large /usr/share/dict/american-english 2>/dev/null |
  grep -a -v '[^A-Za-z'"'"' -]' | sort -u > "$work/words"
awk 'length($0) > 3 && NR % 3 == 0 {
       n = length($0); i = (NR % (n - 1)) + 1
       print substr($0, 1, i - 1) substr($0, i + 1)
       print substr($0, 1, i) substr($0, i, 1) substr($0, i + 1)
       print substr($0, 1, i - 1) substr($0, i + 1, 1) substr($0, i, 1) substr($0, i + 2)
     }' "$work/words" > "$work/misspelt"
cat "$work/words" "$work/misspelt" > "$work/all"

status=0
report() {  # name old-file new-file
  local n
  n=$(diff "$2" "$3" | grep -c '^[<>]')
  printf '%-24s %8d lines %6d differ\n' "$1" "$(wc -l < "$2")" "$n"
  [ "$n" -eq 0 ] || status=1
}

for cmd in key respell; do
  xargs -d '\n' -n 2000 "$old" "$cmd" --json -- < "$work/all" > "$work/old.$cmd" 2>&1
  xargs -d '\n' -n 2000 "$new" "$cmd" --json -- < "$work/all" > "$work/new.$cmd" 2>&1
  report "$cmd" "$work/old.$cmd" "$work/new.$cmd"
done
xargs -d '\n' -n 2000 "$old" lookup --data "$data" --json --all -- < "$work/all" > "$work/old.lookup" 2>&1
xargs -d '\n' -n 2000 "$new" lookup --data "$data" --json --all -- < "$work/all" > "$work/new.lookup" 2>&1
report lookup "$work/old.lookup" "$work/new.lookup"

# Scan texts: common and rare words, capitalised words, fragments, stop
# words and refused short texts.
texts=(water animal the with small ing tion "of a" Canis genus plant
       ab an "New York" London Greek ous ness "act of" person music
       red blue x zz Z "'s" "-" "  " "to" "A" "The" colour color)
: > "$work/old.scan"; : > "$work/new.scan"
for t in "${texts[@]}"; do
  for mode in "" --whole-word; do
    { echo "== $mode [$t]"; "$old" scan --data "$data" $mode --json -- "$t" 2>&1; echo "rc=$?"; } >> "$work/old.scan"
    { echo "== $mode [$t]"; "$new" scan --data "$data" $mode --json -- "$t" 2>&1; echo "rc=$?"; } >> "$work/new.scan"
  done
done
report scan "$work/old.scan" "$work/new.scan"
exit $status
