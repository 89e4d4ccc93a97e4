#!/usr/bin/env bash
# The spelling checker against aspell in one run: check speed on a large
# English text, false flags on clean text, misspellings missed at each scowl
# level of the accept list, and suggestions over the ispell pipe on generated
# and codespell misspellings.
#
#   scripts/spell_bench.sh [COUNT]   (default 2000 misspellings; builds into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
scripts/build.sh build >/dev/null
exec python3 scripts/spell_bench.py build "$count"
