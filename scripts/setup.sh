#!/usr/bin/env bash
# Installs the Debian packages that Pelu needs.
#   scripts/setup.sh          building and running (scripts/start.sh)
#   scripts/setup.sh --test   that, and what the tests, checks and benchmarks
#                             use (scripts/test.sh)
# Quiet when everything is already there.
#
# No package installed here may leave a daemon running: a server started at
# install time would hold the ports and resources the tests and benchmarks
# use (Debian's dictd listens on 2628, pelu-dictd's default).  Packages that
# bring one go into `no_start`: they are installed with a policy-rc.d that
# refuses every start, and their services are then stopped and disabled, so
# that only the programs are there for the benchmarks and tests that run
# them with a configuration of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

want_tests=0
case ${1:-} in
  --test) want_tests=1 ;;
  "") ;;
  *) echo "usage: scripts/setup.sh [--test]" >&2; exit 2 ;;
esac

# Building (the build reads WordNet and scowl's graded lists, and configures
# the test and benchmark binaries beside the programs) and running.
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev
  wordnet-base scowl
  libsqlite3-dev sqlite3
  nlohmann-json3-dev
)
# The tests, checks, fuzzers and benchmarks.
test_packages=(
  git clang libclang-rt-14-dev clang-format
  tmux procps vim bash-completion groff-base man-db
  debootstrap dpkg-dev file
  python3 hyperfine time jq less
  wamerican wamerican-large wordnet aspell aspell-en
  dict dictfmt
  vim-nox emacs-nox kitty codespell
  neovim
)
# Packages whose daemons must not start (see above); each is also a service
# name.  Installed with the tests.
no_start=(dictd haproxy)
if (( want_tests )); then packages+=("${test_packages[@]}" "${no_start[@]}"); fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done

if (( ${#missing[@]} > 0 )); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}" >&2
  starting=()
  for p in "${no_start[@]}"; do
    [[ " ${missing[*]} " == *" $p "* ]] && starting+=("$p")
  done
  # invoke-rc.d and deb-systemd-invoke ask /usr/sbin/policy-rc.d whether a
  # service may start; 101 refuses.  One that is already there is the
  # administrator's and stays; the services are stopped below either way.
  policy=/usr/sbin/policy-rc.d
  own_policy=0
  if (( ${#starting[@]} > 0 )) && [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# scripts/setup.sh: no service starts while Pelu'"'"'s packages install.\nexit 101\n' |
      $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    own_policy=1
    trap '$sudo rm -f "$policy"' EXIT
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
  if (( own_policy )); then
    $sudo rm -f "$policy"
    trap - EXIT
  fi
  for service in "${starting[@]}"; do
    if [ -d /run/systemd/system ]; then
      $sudo systemctl disable --now "$service" >/dev/null 2>&1 || true
    else
      $sudo update-rc.d "$service" disable >/dev/null 2>&1 || true
      $sudo service "$service" stop >/dev/null 2>&1 || true
    fi
    echo "setup: $service is installed for the tests and benchmarks; its service is off" >&2
  done
fi
