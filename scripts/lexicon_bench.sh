#!/usr/bin/env bash
# The lexicon's build time, sizes and counts, its suggestions against aspell
# on generated misspellings, and the speed of define and suggest against wn
# and aspell, all in one run.
#
#   scripts/lexicon_bench.sh [COUNT]     (default 2000 words; builds into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
scripts/build.sh build >/dev/null
exec python3 scripts/lexicon_bench.py build "$count"
