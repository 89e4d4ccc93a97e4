#!/usr/bin/env bash
# The lexicon's build time, sizes and counts, its suggestions against aspell
# on generated misspellings, and the speed of define and suggest against wn
# and aspell, all in one run.
#
#   scripts/lexicon_bench.sh [COUNT]     (default 2000 words; builds into build/)
#   scripts/lexicon_bench.sh --define [OTHER-PELU-QUERY]
#                                        only define of one word against wn,
#                                        over several words (and another build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build >/dev/null
if [[ ${1:-} == --define ]]; then
  exec python3 scripts/lexicon_bench.py --define build ${2:+"$2"}
fi
count=${1:-2000}
exec python3 scripts/lexicon_bench.py build "$count"
