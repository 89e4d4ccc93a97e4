#!/usr/bin/env bash
# pelu-lsp's diagnostics for a 1 MB document against `aspell list`
# (scripts/lsp_bench.py).   usage: scripts/lsp_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -x $build/tools/pelu-lsp ]] || { echo "lsp_bench: $build/tools/pelu-lsp is not built" >&2; exit 1; }
command -v aspell >/dev/null || { echo "lsp_bench: aspell is not installed (scripts/setup.sh --test)" >&2; exit 1; }
exec python3 scripts/lsp_bench.py "$build" "${2:-5}"
