#!/usr/bin/env bash
# The window and the resident session against the tools that do the same
# job, on this machine, in one run, printed as ratios (pelu's time over the
# other's, so below 1 is faster):
#   - the session's throughput: `pelu /cl` around a shell that runs `cat` of
#     a large file, or `seq`, against a plain pseudo-terminal relay
#     (`script -q /dev/null`) around the same shell; into a terminal that
#     draws nothing and into a tmux pane;
#   - in tmux, the time from the key (F12, the fallback hot key) to the
#     window and from Esc to the screen restored, against a tmux key binding
#     that opens the same window in a pop-up (display-popup running pelu);
#   - the window's scan, from Enter to "..END of FILE..", against
#     `pelu-query scan` of the same text (a whole process);
#   - the window's start to its first frame, against `less` showing a file.
#
#   scripts/bench_window.sh [--quick]        (bench.sh runs it too)
#
# The harness is scripts/pty_bench.py, which plays the terminal: it runs a
# program in a pseudo-terminal of its own, reads everything it writes as
# fast as it comes, answers the device-attributes query as a VT220 does,
# types keys, and takes the time from its own action (start, key) to the
# moment the bytes it waits for have arrived.  For the tmux figures it runs
# a tmux client (a server of its own, no configuration but what is written
# here), so times are measured at the terminal, after tmux has drawn.
# Figures are medians of runs taken in turn (pelu, the other, pelu, ...), so
# that a load that comes and goes falls on both; the machine's load average
# is printed with them.  Builds build/ first; writes only to a temporary
# directory.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=7
flood_mb=100
seq_count=10000000
key_runs=10
if [ "${1:-}" = "--quick" ]; then
  runs=3
  flood_mb=20
  seq_count=2000000
  key_runs=4
fi

scripts/setup.sh --test
# UTF-8 everywhere, also where no locale was set up (C.UTF-8 is built into
# the C library): tmux and the window draw their lines the same on any machine.
export LC_ALL=C.UTF-8
scripts/build.sh build >/dev/null
pelu=$PWD/build/pelu
query=$PWD/build/tools/pelu-query
data=$PWD/build/data/PELU.dat
harness=$PWD/scripts/pty_bench.py
wordlist=/usr/share/dict/american-english
for f in "$pelu" "$query" "$data" "$wordlist"; do
  [ -e "$f" ] || { echo "bench_window: $f is missing" >&2; exit 1; }
done

work=$(mktemp -d)
socket=pelu-bench-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export TERM=xterm-256color

# A large file of prose lines (the word list, filled to 78 columns), and the
# shells the relays run: each ignores its arguments and runs one command.
fmt -w 78 "$wordlist" >"$work/prose.txt"
while [ "$(stat -c %s "$work/big.txt" 2>/dev/null || echo 0)" -lt $((flood_mb << 20)) ]; do
  cat "$work/prose.txt" >>"$work/big.txt"
done
printf '#!/bin/sh\nexec cat %s\n' "$work/big.txt" >"$work/cat.sh"
printf '#!/bin/sh\nexec seq 1 %s\n' "$seq_count" >"$work/seq.sh"
# The screen the window opens over: every row holds a mark where the
# window will cover it, so that the mark's return is the restore.
cat >"$work/marks.sh" <<'EOF'
#!/bin/sh
clear
i=1
while [ $i -le 23 ]; do
  printf 'row %02d ............RESTOREMARK%02d.............................................\n' $i $i
  i=$((i + 1))
done
exec sleep 3600
EOF
chmod +x "$work"/*.sh
# tmux: no status line, no wait after Esc (both sides get Esc at once); for
# the pop-up, F12 bound to the window in a pop-up over the pane.
printf 'set -g status off\nset -s escape-time 0\n' >"$work/tmux.conf"
cp "$work/tmux.conf" "$work/popup.conf"
echo "bind -n F12 display-popup -E -B -x 0 -y 0 -w 80 -h 25 \"$pelu\"" >>"$work/popup.conf"
tmux_client=(tmux -u -L "$socket" -f "$work/tmux.conf" new-session)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v want="$2" 'BEGIN { print (r + 0 <= want + 0) ? "met" : "MISSED" }'; }

# Seconds for the relay ($2...) to pass the shell $1's output into the
# drained harness, and into a tmux pane that the harness's tmux client shows.
drained() {
  local shell=$1
  shift
  SHELL=$shell "$harness" drain -- "$@"
}
in_tmux() {
  local shell=$1
  shift
  "$harness" --rows 30 --columns 100 drain -- "${tmux_client[@]}" "SHELL=$shell $*"
}
throughput() {  # kind shell → "pelu script" medians
  local kind=$1 shell=$2 p=() s=()
  for _ in $(seq "$runs"); do
    p+=("$($kind "$shell" "$pelu" /cl)")
    s+=("$($kind "$shell" script -q /dev/null)")
  done
  echo "$(printf '%s\n' "${p[@]}" | median) $(printf '%s\n' "${s[@]}" | median)"
}

echo "bench_window: session throughput ($runs runs each, ${flood_mb} MiB, seq 1 $seq_count)..." >&2
read -r t_cat_pelu t_cat_script < <(throughput drained "$work/cat.sh")
read -r t_seq_pelu t_seq_script < <(throughput drained "$work/seq.sh")
read -r t_cat_tpelu t_cat_tscript < <(throughput in_tmux "$work/cat.sh")
read -r t_seq_tpelu t_seq_tscript < <(throughput in_tmux "$work/seq.sh")

echo "bench_window: key to window and Esc to restored in tmux ($key_runs each)..." >&2
keys() {  # configuration, shell command → "open close" medians in ms
  "$harness" --runs "$key_runs" --rows 30 --columns 100 popup --open F12 \
    --window "Find words" --restored RESTOREMARK10 -- \
    tmux -u -L "$socket" -f "$1" new-session "$2" >"$work/keys"
  tmux -L "$socket" kill-server 2>/dev/null || true
  echo "$(cut -d' ' -f1 "$work/keys" | median) $(cut -d' ' -f2 "$work/keys" | median)"
}
read -r k_open_pelu k_close_pelu < <(keys "$work/tmux.conf" "SHELL=$work/marks.sh $pelu /cl")
read -r k_open_tmux k_close_tmux < <(keys "$work/popup.conf" "$work/marks.sh")

echo "bench_window: the window's scan and start ($((runs * 5)) runs)..." >&2
scan_text=Paris  # a few hits: the pass runs to the end without a page break
t_scan_window=$("$harness" --runs $((runs * 5)) scan "$scan_text" -- "$pelu" | median)
hyperfine -N --style none --warmup 5 --runs $((runs * 10)) --export-json "$work/h.json" \
  "$query scan --data $data --whole-word $scan_text" >/dev/null 2>&1
t_scan_query=$(jq -r '.results[0].median * 1000 * 1000 | round / 1000' "$work/h.json")
printf 'LESSMARK the first line\n' >"$work/start.txt"
head -100 "$work/prose.txt" >>"$work/start.txt"
s_pelu=() s_less=()
for _ in $(seq $((runs * 5))); do
  s_pelu+=("$("$harness" start "Find words" -- "$pelu")")
  s_less+=("$("$harness" start LESSMARK -- less "$work/start.txt")")
done
t_start_pelu=$(printf '%s\n' "${s_pelu[@]}" | median)
t_start_less=$(printf '%s\n' "${s_less[@]}" | median)

row() {  # measure pelu other unit ratio target
  printf '%-44s %12s %12s %8s %8s %s\n' "$1" "$2 $4" "$3 $4" "$5" "<= $6" "$(verdict "$5" "$6")"
}
r1=$(ratio "$t_cat_pelu" "$t_cat_script")
r2=$(ratio "$t_seq_pelu" "$t_seq_script")
r3=$(ratio "$t_cat_tpelu" "$t_cat_tscript")
r4=$(ratio "$t_seq_tpelu" "$t_seq_tscript")
r5=$(ratio "$k_open_pelu" "$k_open_tmux")
r6=$(ratio "$k_close_pelu" "$k_close_tmux")
r7=$(ratio "$t_scan_window" "$t_scan_query")
r8=$(ratio "$t_start_pelu" "$t_start_less")
echo
echo "The window and the session against their peers ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u +%Y-%m-%d))"
echo
printf '%-44s %12s %12s %8s %8s %s\n' "measure" "pelu" "other" "ratio" "target" "verdict"
row "cat ${flood_mb} MiB, drained, vs script" "$t_cat_pelu" "$t_cat_script" s "$r1" 1.2
row "seq 1 $seq_count, drained, vs script" "$t_seq_pelu" "$t_seq_script" s "$r2" 1.2
row "cat ${flood_mb} MiB, tmux pane, vs script" "$t_cat_tpelu" "$t_cat_tscript" s "$r3" 1.2
row "seq 1 $seq_count, tmux pane, vs script" "$t_seq_tpelu" "$t_seq_tscript" s "$r4" 1.2
row "F12 to window (tmux), vs tmux pop-up" "$k_open_pelu" "$k_open_tmux" ms "$r5" 1.0
row "Esc to restored (tmux), vs tmux pop-up" "$k_close_pelu" "$k_close_tmux" ms "$r6" 1.0
row "scan '$scan_text', Enter to end, vs pelu-query" "$t_scan_window" "$t_scan_query" ms "$r7" 3
row "start to first frame, vs less" "$t_start_pelu" "$t_start_less" ms "$r8" 1.0
echo
echo "Seconds are the whole run of the relay (its start included); milliseconds are medians."
echo "The pop-up runs the same window (pelu without /) in a tmux pop-up; Esc reaches both at"
echo "once (escape-time 0), and each window waits its own short time to tell Esc from a key."
echo "pelu-query's figure is a whole process, its start included; the window's is the pass alone."
