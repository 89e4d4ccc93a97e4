#!/usr/bin/env bash
# Checks a built PELU.dat: sound to pelu-query check, every headword and
# form found exact on its own entry (pelu-mkdict --verify), and the same
# bytes from a second build, in the file and in its suggestion index.
# usage: check_data.sh PELU-MKDICT PELU-QUERY WORDNET-DIR COMMON-WORDS PELU.dat [FREQUENCY-LIST]
set -euo pipefail
mkdict=$1 query=$2 wordnet=$3 common=$4 built=$5
frequency=()
[ -n "${6:-}" ] && frequency=(--frequency "$6")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$query" check --data "$built"
"$mkdict" --wordnet "$wordnet" --add "$common" "${frequency[@]}" --vocabulary "$(dirname "$built")/PELU.lex" \
  -o "$tmp/PELU.dat" --verify --quiet
cmp "$built" "$tmp/PELU.dat"
cmp "${built%.dat}.sug" "$tmp/PELU.sug"
echo "check_data: $built is sound, verified and reproducible"
