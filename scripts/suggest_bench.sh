#!/usr/bin/env bash
# Suggestions against the window's look-up and aspell, on misspellings made
# from the dictionary's own words (dropped, doubled, swapped and substituted
# letters, sound-alike respellings, wrongly made inflections, two and three
# slips, two respellings) and on codespell's list: top-1, top-5 and no
# candidate for each, then the speed of a batch through one process against
# aspell's batch, and of one word as a whole process.  With --large, also over
# a vocabulary of WordNet's lemmas and the large American English list.  All
# in one run, so that the ratios hold on a busy machine.
#
#   scripts/suggest_bench.sh [COUNT] [--large]   (default 2000 words; builds into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
scripts/build.sh build >/dev/null
exec python3 scripts/suggest_bench.py build "$count" "${@:2}"
