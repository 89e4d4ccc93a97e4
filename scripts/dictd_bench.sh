#!/usr/bin/env bash
# Load benchmark of pelu-dictd beside Debian's dictd serving the same
# definitions, in one run, over the loopback interface only.
#
#   scripts/dictd_bench.sh [BUILD_DIR] [CLIENTS] [COMMANDS_PER_CLIENT] [MAX_SECONDS]
#
# The entries of BUILD_DIR/data/PELU.dat are written as pelu-dictd gives
# them, in dictfmt's input format, and made into a dictd database; dictd runs
# in the foreground with a configuration of its own on a free port of
# 127.0.0.1, as a child that this script stops.  Its limits are opened up so
# that it serves the same load: the listen queue as deep as the system allows
# (pelu-dictd asks for the same), no limit on the queries of one connection,
# on the matches or definitions of one answer, a connection time well past
# the run's, and a child process for every client.  Then CLIENTS concurrent
# clients (default 200) each send COMMANDS_PER_CLIENT commands (default
# 2000), alternately DEFINE and MATCH prefix of real headwords, to each server
# in turn, for at most MAX_SECONDS (default 60) per server.  Prints commands
# per second and the 50th and 99th percentile answer times of each, and the
# ratio; no ratio (and exit status 1) when some client of either server was
# never greeted or was cut off, or when fewer commands were answered than
# were to be sent (the time ran out), as then the figures do not compare the
# same load.  Not a test: the figures depend on the machine and its load.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
clients=${2:-200}
commands=${3:-2000}
seconds=${4:-60}
data=$build/data/PELU.dat
for f in "$build/tools/pelu-dictd" "$build/tools/dictd-load" "$build/tools/dictd-dump-entries" "$data"; do
  [ -e "$f" ] || { echo "dictd_bench: $f is missing (build first)" >&2; exit 1; }
done
for tool in dictd dictfmt; do
  command -v "$tool" >/dev/null || { echo "dictd_bench: $tool is not installed (scripts/setup.sh --test)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/pelu-dictd-bench-XXXXXX)
# dictd drops its privileges when started as root: its files must be readable.
chmod 755 "$work"
pelu_pid=""
dictd_pid=""
cleanup() {
  [ -n "$pelu_pid" ] && kill "$pelu_pid" 2>/dev/null && wait "$pelu_pid" 2>/dev/null || true
  [ -n "$dictd_pid" ] && kill "$dictd_pid" 2>/dev/null && wait "$dictd_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A port of 127.0.0.1 that nothing listens on (tried from 20000 to 59999).
free_port() {
  local port
  while true; do
    port=$((20000 + RANDOM % 40000))
    if ! { exec 4<>"/dev/tcp/127.0.0.1/$port"; } 2>/dev/null; then
      echo "$port"
      return
    fi
    exec 4>&-
  done
}

# Waits until a server on 127.0.0.1:$1 greets.
wait_for_banner() {
  for _ in $(seq 100); do
    if { exec 3<>"/dev/tcp/127.0.0.1/$1"; } 2>/dev/null; then
      local banner=""
      read -r -t 2 banner <&3 || true
      exec 3>&-
      [[ $banner == 220* ]] && return 0
    fi
    sleep 0.1
  done
  echo "dictd_bench: no server on 127.0.0.1:$1" >&2
  return 1
}

"$build/tools/dictd-dump-entries" "$data" >"$work/entries.txt"
sed -n 's/^:\(.*\):$/\1/p' "$work/entries.txt" >"$work/words.txt"
(cd "$work" && dictfmt -j --utf8 -s "Pelu Dictionary - Alpha Edition" -u "pelu-dictd benchmark" \
  pelu <entries.txt >/dev/null 2>&1)
chmod 644 "$work"/pelu.*
echo "dictd_bench: $(wc -l <"$work/words.txt") entries; $clients clients x $commands commands each"

pelu_port=$(free_port)
"$build/tools/pelu-dictd" --listen "127.0.0.1:$pelu_port" --data "pelu=$data" \
  --max-clients $((clients + 10)) 2>"$work/pelu-dictd.log" &
pelu_pid=$!
dictd_port=$(free_port)
depth=$(cat /proc/sys/net/core/somaxconn 2>/dev/null || echo 4096)
cat >"$work/dictd.conf" <<CONF
global {
  listen_to 127.0.0.1
  port $dictd_port
  pid_file $work/dictd.pid
  depth $depth
  limit_childs $((clients + 10))
  limit_queries 0
  limit_matches 0
  limit_definitions 0
  limit_time $((seconds * 4 + 600))
}
database pelu {
  data "$work/pelu.dict"
  index "$work/pelu.index"
}
CONF
dictd -c "$work/dictd.conf" -d nodetach >"$work/dictd.log" 2>&1 &
dictd_pid=$!
wait_for_banner "$pelu_port"
wait_for_banner "$dictd_port"

run() {
  "$build/tools/dictd-load" "$1" "$work/words.txt" "$clients" "$commands" "$seconds" || true
}
pelu_line=$(run "$pelu_port")
printf '%-11s %s\n' pelu-dictd "$pelu_line"
dictd_line=$(run "$dictd_port")
printf '%-11s %s\n' dictd "$dictd_line"

rate() { sed -n 's/.*: \([0-9]*\) commands\/s.*/\1/p' <<<"$1"; }
p99() { sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' <<<"$1"; }
answered() { sed -n 's/^\([0-9]*\) commands by .*/\1/p' <<<"$1"; }
# Why the two runs do not compare, or nothing when they do.
unfair() {
  local name line
  for name in pelu-dictd dictd; do
    if [ "$name" = pelu-dictd ]; then line=$pelu_line; else line=$dictd_line; fi
    if [ -z "$(rate "$line")" ]; then
      echo "$name gave no figures: $line"
    elif [[ $line == *"not greeted"* || $line == *"cut off"* ]]; then
      echo "$name did not serve every client to the end (${line##*ms, })"
    elif (( $(answered "$line") < clients * commands )); then
      echo "$name answered $(answered "$line") of $((clients * commands)) commands in the $seconds s allowed"
    fi
  done
}
why=$(unfair)
if [ -n "$why" ]; then
  echo "dictd_bench: no ratio: the runs are not the same load:"
  sed 's/^/  /' <<<"$why"
  exit 1
else
  awk -v a="$(rate "$pelu_line")" -v b="$(rate "$dictd_line")" -v c="$(p99 "$pelu_line")" \
    -v d="$(p99 "$dictd_line")" \
    'BEGIN { printf "pelu-dictd / dictd: %.1fx the commands per second, %.2fx the p99 answer time\n", a / b, c / d }'
fi
