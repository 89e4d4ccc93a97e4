#!/usr/bin/env bash
# Neovim (headless) as a real client of pelu-lsp: diagnostics, a quick fix
# applied to the buffer, a hover.   usage: nvim_test.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
command -v nvim >/dev/null || { echo "nvim_test: nvim is not installed (scripts/setup.sh --test)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'The cat sat on teh mat.\nIt was a recieve.\n' >"$work/notes.txt"
cd "$work" || exit 1
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
export PELU_LSP=$build/tools/pelu-lsp TEST_FILE=$work/notes.txt
timeout 60 nvim --headless --clean -n -i NONE -u "$here/nvim_test.lua" 2>&1
