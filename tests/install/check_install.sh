#!/usr/bin/env bash
# Installs a build to a scratch prefix (not the configured one) and checks,
# from a directory that has nothing to do with either, that the installed
# programs find their own dictionary, also after the whole install has been
# moved somewhere else.
#   check_install.sh BUILD_DIR CONFIGURED_DATA_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
configured=$2
scratch=$(mktemp -d /tmp/pelu-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"

fail() {
  echo "check_install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null

for f in bin/pelu bin/pelu-query bin/pelu-mkdict share/pelu/PELU.dat share/pelu/PELU.sug share/pelu/PELU.lex \
         share/pelu/PELU.spl share/pelu/SCOWL-COPYRIGHT share/pelu/WORDNET-LICENSE \
         share/man/man1/pelu.1 share/man/man1/pelu-query.1 share/man/man1/pelu-mkdict.1 \
         bin/pelu-dictd share/man/man1/pelu-dictd.1 \
         lib/systemd/system/pelu-dictd.socket lib/systemd/system/pelu-dictd.service \
         share/doc/pelu/copyright share/bash-completion/completions/pelu \
         share/bash-completion/completions/pelu-query share/bash-completion/completions/pelu-mkdict \
         share/bash-completion/completions/pelu-dictd \
         bin/pelu-lsp share/man/man1/pelu-lsp.1 share/bash-completion/completions/pelu-lsp; do
  [ -e "$scratch/prefix/$f" ] || fail "the install lacks $f"
done

# The programs of one prefix, checked from the current directory.
check_prefix() {
  local prefix=$1 out
  out=$("$prefix/bin/pelu-query" lookup dog) || fail "pelu-query lookup dog failed in $prefix: $out"
  grep -q '^headword    "dog"$' <<<"$out" || fail "pelu-query found no dog in $prefix: $out"
  out=$("$prefix/bin/pelu-query" define went) || fail "pelu-query define went failed in $prefix: $out"
  grep -q '^go  (went is a form of go)$' <<<"$out" || fail "pelu-query define found no go in $prefix"
  if out=$(echo "Teh cat" | "$prefix/bin/pelu-query" spell); then
    fail "pelu-query spell found nothing to flag in $prefix"
  fi
  [[ $out == Teh ]] || fail "pelu-query spell did not flag Teh in $prefix: $out"
  # pelu opens its dictionary before it looks for a terminal: without one it
  # stops with its terminal message, not the not-found report.
  out=$("$prefix/bin/pelu" </dev/null 2>&1 >/dev/null) && fail "pelu ran without a terminal"
  grep -q 'needs a terminal' <<<"$out" || fail "pelu did not open its dictionary in $prefix: $out"
  # The language server opens the lexicon and the speller before it answers.
  local init='{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
  local bye='{"jsonrpc":"2.0","id":2,"method":"shutdown"}' exit='{"jsonrpc":"2.0","method":"exit"}'
  out=$(printf 'Content-Length: %d\r\n\r\n%s' "${#init}" "$init" "${#bye}" "$bye" "${#exit}" "$exit" |
    timeout 20 "$prefix/bin/pelu-lsp" 2>&1) || fail "pelu-lsp failed in $prefix: $out"
  grep -q '"hoverProvider":true' <<<"$out" || fail "pelu-lsp did not initialize in $prefix: $out"
  # The server loads its dictionary before it reports where it listens.
  "$prefix/bin/pelu-dictd" --listen 127.0.0.1:0 2>"$scratch/dictd.log" &
  local server=$!
  for _ in $(seq 50); do
    grep -q 'databases: pelu.* wordnet' "$scratch/dictd.log" && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  wait "$server" || true
  grep -q 'databases: pelu.* wordnet' "$scratch/dictd.log" ||
    fail "pelu-dictd did not load its dictionary and lexicon in $prefix: $(cat "$scratch/dictd.log")"
}

# The service names the server of this install.
grep -qxF "ExecStart=$scratch/prefix/bin/pelu-dictd" "$scratch/prefix/lib/systemd/system/pelu-dictd.service" ||
  fail "pelu-dictd.service does not start $scratch/prefix/bin/pelu-dictd"

check_prefix "$scratch/prefix"
mv "$scratch/prefix" "$scratch/moved"
check_prefix "$scratch/moved"

# Without its file, the not-found report names the path beside the programs
# (unless the configured prefix holds one, which the programs then use).
mv "$scratch/moved/share/pelu/PELU.dat" "$scratch/PELU.dat"
if [ -e "$configured/PELU.dat" ]; then
  echo "check_install: $configured/PELU.dat exists; not-found report not checked"
else
  out=$("$scratch/moved/bin/pelu" </dev/null 2>/dev/null) && fail "pelu ran without its dictionary"
  expected=$(printf '\n *** ERROR- could not find -\n%s\n' "$scratch/moved/share/pelu/PELU.dat")
  [ "$out" = "$expected" ] || fail "pelu reported: $out"
  out=$("$scratch/moved/bin/pelu-query" lookup dog 2>&1) && fail "pelu-query ran without its dictionary"
  grep -qF "$scratch/moved/share/pelu/PELU.dat" <<<"$out" || fail "pelu-query reported: $out"
  out=$("$scratch/moved/bin/pelu-dictd" --listen 127.0.0.1:0 2>&1) && fail "pelu-dictd ran without its dictionary"
  grep -qF "$scratch/moved/share/pelu/PELU.dat" <<<"$out" || fail "pelu-dictd reported: $out"
fi
echo "check_install: installed and moved programs find their dictionary"
