#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pelu need.
# Quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  wordnet-base wamerican wamerican-large scowl
  libvterm-dev tmux
  clang libclang-rt-14-dev clang-format
  hyperfine time jq wordnet aspell aspell-en codespell
  python3 less
  dict dictd dictfmt
  debootstrap dpkg-dev
  groff-base
  nodejs
)

missing=()
# Debian's npm, unless a newer Node.js already brings its own.
command -v npm >/dev/null || packages+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}" >&2
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The word-frequency list that ranks the entries (npm's popular-english-words,
# the version pinned in data/npm/package-lock.json), installed into the checkout.
frequency_list=data/npm/node_modules/popular-english-words/words.js
if [ ! -f "$frequency_list" ]; then
  echo "setup: installing the word-frequency list (npm ci in data/npm)" >&2
  npm ci --prefix data/npm --no-audit --no-fund --loglevel=error >/dev/null
fi
