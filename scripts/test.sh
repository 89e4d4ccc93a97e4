#!/usr/bin/env bash
# Sets up, builds and runs every test: once in an ordinary build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/test.sh [--quick]
# --quick stops after the ordinary build's tests: the checks, the build and
# its tests, the fast part.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
case ${1:-} in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/setup.sh --test
# No folder includes a header of a folder above it (layers.txt), and
# every C++ file is formatted as .clang-format says.
scripts/check_layers.sh
scripts/format.sh --check
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
(( quick )) && exit 0
# The Debian package, installed and removed again in a clean Debian root
# (skipped, saying why, without root or debootstrap).
scripts/test_package.sh build
scripts/build.sh build-asan -DPELU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPELU_BUILD_DATA=OFF
# The sanitizer build makes no dictionary of its own (building it there is
# slow); it uses the one just built, with its index and lexicon, so that the
# end-to-end tests of pelu and the tools with the built-in dictionary run
# under the sanitizers too.
mkdir -p build-asan/data
cp build/data/PELU.dat build/data/PELU.sug build/data/PELU.lex build/data/PELU.spl build-asan/data/
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)")

# Fuzzing (fuzz/, scripts/fuzz.sh): every libFuzzer target for 60 s from its
# seed corpus under the sanitizers; any finding fails the run.
scripts/fuzz.sh 60
