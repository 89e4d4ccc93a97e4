#!/usr/bin/env bash
# Compares Pelu with the tools people use, on this machine, in one run, and
# prints the figures as a table of ratios (medians of hyperfine runs; peak
# memory from /usr/bin/time; valgrind's callgrind, not used here, counts the
# instructions behind a figure repeatably when the machine is noisy):
#   - one look-up as a whole process: `pelu-query lookup WORD` against
#     `wn WORD -over` (WordNet's own tool), and `pelu-query lookup MISSPELT`
#     against `echo MISSPELT | aspell -a`;
#   - batch look-ups per second against aspell's suggestions per second, on
#     the same misspelt words;
#   - a full definition scan (`pelu-query scan`) against `grep -c` over the
#     same definitions as text;
#   - the peak memory of each;
#   - then the window and the resident session against their peers
#     (scripts/bench_window.sh, which describes its harness).
#
#   scripts/bench.sh [--quick]
#
# Builds the release tree (build/, with its PELU.dat) first.  --quick takes
# fewer runs and words, for trying the script out; the figures to quote come
# from a full run on an otherwise idle machine.  Nothing is written outside a
# temporary directory.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=100
batch_words=2000
batch_runs=10
if [ "${1:-}" = "--quick" ]; then
  runs=20
  batch_words=300
  batch_runs=3
fi

scripts/setup.sh --test
scripts/build.sh build >/dev/null
query=$PWD/build/tools/pelu-query
mkdict=$PWD/build/tools/pelu-mkdict
data=$PWD/build/data/PELU.dat
wordnet=/usr/share/wordnet
wordlist=/usr/share/dict/american-english
for f in "$query" "$mkdict" "$data" "$wordlist"; do
  [ -e "$f" ] || { echo "bench: $f is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

word=dictionary      # in WordNet and in Pelu
misspelt=dikshunary  # what someone who has only heard the word types
scan_text=water      # stored as letters in every definition that has it

# The definitions as text: a second build of the dictionary from the same
# sources, with its entries written out as text; the two builds must agree.
"$mkdict" --wordnet "$wordnet" --add "$root/data/common_words.txt" -o "$work/PELU.dat" --dump "$work/entries.txt" --quiet
cmp -s "$work/PELU.dat" "$data" || { echo "bench: a second build of PELU.dat differs" >&2; exit 1; }
cut -f2 "$work/entries.txt" >"$work/definitions.txt"

# Misspelt words: every k-th plain word of the word list, misspelt in one of
# four ways (two letters swapped, a letter dropped, a letter doubled, a vowel
# changed); words that come out unchanged are left out.
grep -E '^[a-z]{5,10}$' "$wordlist" |
  awk -v want="$batch_words" '
    { words[NR] = $0 }
    END {
      step = int(NR / (want * 1.2)); if (step < 1) step = 1
      vowel["a"] = "e"; vowel["e"] = "a"; vowel["i"] = "e"; vowel["o"] = "u"; vowel["u"] = "o"
      n = 0
      for (i = 1; i <= NR && n < want; i += step) {
        w = words[i]; m = w; kind = n % 4
        if (kind == 0) m = substr(w, 1, 1) substr(w, 3, 1) substr(w, 2, 1) substr(w, 4)
        if (kind == 1) m = substr(w, 1, 2) substr(w, 4)
        if (kind == 2) m = substr(w, 1, 4) substr(w, 4)
        if (kind == 3) {
          for (j = 2; j <= length(w); j++) {
            c = substr(w, j, 1)
            if (c in vowel) { m = substr(w, 1, j - 1) vowel[c] substr(w, j + 1); break }
          }
        }
        if (m != w) { print m; n++ }
      }
    }' >"$work/misspelt.txt"
batch_count=$(wc -l <"$work/misspelt.txt")
echo "$misspelt" >"$work/one.txt"

# Median wall time in seconds of one command.  A command line that needs a
# shell (a pipe or a redirection) runs through one, whose own start hyperfine
# subtracts; any other runs as a process of its own, as a script calls it.
median() {
  local n=$1 cmd=$2 shell=()
  case "$cmd" in
    *'|'* | *'<'*) ;;
    *) shell=(-N) ;;
  esac
  hyperfine "${shell[@]}" --style none --warmup 10 --runs "$n" -i --export-json "$work/h.json" \
    "$cmd" >/dev/null 2>&1
  jq -r '.results[0].median' "$work/h.json"
}

# Peak resident memory in KiB of a command (no shell: a shell's own pages
# would count), with standard input from a file: the largest of three runs.
peak() {
  local input=$1 best=0 kb
  shift
  for _ in 1 2 3; do
    /usr/bin/time -o "$work/peak" -f '%M' "$@" <"$input" >/dev/null 2>&1 || true
    kb=$(tail -1 "$work/peak")
    if (( kb > best )); then best=$kb; fi
  done
  echo "$best"
}

cd "$work"
mapfile -t batch <misspelt.txt
pelu_word="$query lookup --data $data $word"
wn_word="wn $word -over"
pelu_miss="$query lookup --data $data $misspelt"
aspell_miss="echo $misspelt | aspell -a"
pelu_batch="$query lookup --data $data ${batch[*]}"
aspell_batch="aspell -a < misspelt.txt"
pelu_scan="$query scan --data $data $scan_text"
grep_scan="grep -c $scan_text definitions.txt"

echo "bench: timing (runs: $runs single, $batch_runs batch of $batch_count words)..." >&2
t_pelu_word=$(median "$runs" "$pelu_word")
t_pelu_start=$(median "$runs" "$query")
t_wn_word=$(median "$runs" "$wn_word")
t_pelu_miss=$(median "$runs" "$pelu_miss")
t_aspell_miss=$(median "$runs" "$aspell_miss")
t_pelu_batch=$(median "$batch_runs" "$pelu_batch")
t_aspell_batch=$(median "$batch_runs" "$aspell_batch")
t_pelu_scan=$(median "$runs" "$pelu_scan")
t_grep_scan=$(median "$runs" "$grep_scan")

echo "bench: peak memory..." >&2
m_pelu_word=$(peak /dev/null "$query" lookup --data "$data" "$word")
m_wn_word=$(peak /dev/null wn "$word" -over)
m_pelu_miss=$(peak /dev/null "$query" lookup --data "$data" "$misspelt")
m_aspell_miss=$(peak one.txt aspell -a)
m_pelu_batch=$(peak /dev/null "$query" lookup --data "$data" "${batch[@]}")
m_aspell_batch=$(peak misspelt.txt aspell -a)
m_pelu_scan=$(peak /dev/null "$query" scan --data "$data" "$scan_text")
m_grep_scan=$(peak /dev/null grep -c "$scan_text" definitions.txt)

# What each side found, so that the comparison is seen to be of like work.
pelu_hits=$("$query" scan --data "$data" --json "$scan_text" | jq length)
grep_hits=$(grep -c "$scan_text" definitions.txt || true)
aspell_suggested=$(aspell -a <misspelt.txt | grep -c '^&' || true)
# (lookup exits 1 when some word found nothing, as grep does)
pelu_found=$({ "$query" lookup --data "$data" --json "${batch[@]}" 2>/dev/null || true; } |
  jq -s '[.[] | select(.grade > 0)] | length')

ms() { awk -v t="$1" 'BEGIN { printf "%.2f ms", t * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.0f/s", n / t }'; }
verdict() { awk -v r="$1" -v want="$2" 'BEGIN { print (r + 0 >= want + 0) ? "met" : "MISSED" }'; }

r_wn=$(ratio "$t_wn_word" "$t_pelu_word")
r_start=$(ratio "$t_wn_word" "$t_pelu_start")
r_aspell=$(ratio "$t_aspell_miss" "$t_pelu_miss")
r_batch=$(ratio "$t_aspell_batch" "$t_pelu_batch")
r_scan=$(ratio "$t_grep_scan" "$t_pelu_scan")
r_mem=$(ratio "$m_wn_word" "$m_pelu_word")

echo
echo "Pelu against the tools people use ($(nproc) cores, $(date -u +%Y-%m-%d))"
echo
printf '%-34s %-22s %-22s %-8s %-8s %s\n' "measure" "pelu" "other" "ratio" "target" "verdict"
printf '%-34s %-22s %-22s %-8s %-8s %s\n' "one look-up vs wn -over" \
  "$(ms "$t_pelu_word")" "$(ms "$t_wn_word")" "$r_wn" ">= 3" "$(verdict "$r_wn" 3)"
printf '%-34s %-22s %-22s %-8s %-8s %s\n' "one misspelt word vs aspell -a" \
  "$(ms "$t_pelu_miss")" "$(ms "$t_aspell_miss")" "$r_aspell" ">= 5" "$(verdict "$r_aspell" 5)"
printf '%-34s %-22s %-22s %-8s %-8s %s\n' "batch of $batch_count misspelt words" \
  "$(rate "$batch_count" "$t_pelu_batch")" "$(rate "$batch_count" "$t_aspell_batch")" \
  "$r_batch" ">= 20" "$(verdict "$r_batch" 20)"
printf '%-34s %-22s %-22s %-8s %-8s %s\n' "full scan for '$scan_text' vs grep -c" \
  "$(ms "$t_pelu_scan")" "$(ms "$t_grep_scan")" "$r_scan" "> 1" \
  "$(awk -v a="$t_pelu_scan" -v b="$t_grep_scan" 'BEGIN { print (a < b) ? "met" : "MISSED" }')"
printf '%-34s %-22s %-22s %-8s %-8s %s\n' "peak memory, one look-up vs wn" \
  "$m_pelu_word KiB" "$m_wn_word KiB" "$r_mem" "> 1" \
  "$(awk -v a="$m_pelu_word" -v b="$m_wn_word" 'BEGIN { print (a < b) ? "met" : "MISSED" }')"
echo
echo "Process start alone: pelu-query without a command (it loads nothing, prints one line and"
echo "exits) takes $(ms "$t_pelu_start") against $(ms "$t_pelu_word") for the look-up; wn takes $r_start times as long as that"
echo "start, the most that any one-word ratio can reach here (each figure is a median of its own"
echo "series, so the two can cross on a busy machine)."
echo
echo "Peak memory (KiB)"
printf '  %-40s %8s   %-34s %8s\n' "pelu-query lookup $word" "$m_pelu_word" "wn $word -over" "$m_wn_word"
printf '  %-40s %8s   %-34s %8s\n' "pelu-query lookup $misspelt" "$m_pelu_miss" "aspell -a ($misspelt)" "$m_aspell_miss"
printf '  %-40s %8s   %-34s %8s\n' "pelu-query lookup (batch)" "$m_pelu_batch" "aspell -a (batch)" "$m_aspell_batch"
printf '  %-40s %8s   %-34s %8s\n' "pelu-query scan $scan_text" "$m_pelu_scan" "grep -c $scan_text" "$m_grep_scan"
echo
echo "Commands with a pipe or a redirection run through sh, whose start is subtracted; the others"
echo "run as processes of their own."
echo "Like work: batch words found by pelu $pelu_found of $batch_count, given suggestions by aspell $aspell_suggested;"
echo "scan hits: pelu $pelu_hits entries, grep $grep_hits lines (pelu matches the stored text, in"
echo "which common words are one-byte codes; grep the text as written)."
echo
"$root/scripts/bench_window.sh" "$@"
