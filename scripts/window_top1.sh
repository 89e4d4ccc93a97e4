#!/usr/bin/env bash
# The window's top-1, plain and with --suggest, on generated misspellings and
# on codespell's list (see scripts/window_top1.py).
#
#   scripts/window_top1.sh [COUNT]     (default 2000 generated words; builds into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
scripts/build.sh build >/dev/null
exec python3 scripts/window_top1.py build "$count"
