#!/usr/bin/env bash
# Sets up, builds and starts the dictionary on the built-in WordNet data.
# Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
if [ -x build/pelu ]; then
  exec build/pelu "$@"
fi
exec build/tools/pelu-query "$@"
