#!/usr/bin/env bash
# scripts/check_layers.sh and scripts/format.sh --check fail, naming the
# cause, when they cannot check: without git (or clang-format) on the PATH,
# and outside a git checkout.  A check that passes having looked at nothing
# would let anything through.
#   usage: check_scripts_fail_loudly.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_failure NAME PATTERN COMMAND...: the command must exit non-zero and
# say PATTERN on standard error.
expect_failure() {
  local name=$1 pattern=$2
  shift 2
  local status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  if (( status == 0 )); then
    echo "FAIL: $name: exit status 0" >&2
    failures=$((failures + 1))
  elif ! grep -q -- "$pattern" "$work/err"; then
    echo "FAIL: $name: standard error does not say '$pattern':" >&2
    sed 's/^/  /' "$work/err" >&2
    failures=$((failures + 1))
  fi
}

# A PATH with every program of the system but one.
path_without() {
  local dir=$work/without-$1 f
  mkdir -p "$dir"
  for f in /usr/bin/* /usr/sbin/*; do
    [[ ${f##*/} == "$1" ]] || ln -sf "$f" "$dir/"
  done
  echo "$dir"
}
no_git=$(path_without git)
no_clang_format=$(path_without clang-format)

expect_failure "check_layers without git" "git is not installed" \
  env PATH="$no_git" bash "$source_dir/scripts/check_layers.sh"
expect_failure "format --check without git" "git is not installed" \
  env PATH="$no_git" bash "$source_dir/scripts/format.sh" --check
expect_failure "format --check without clang-format" "clang-format is not installed" \
  env PATH="$no_clang_format" bash "$source_dir/scripts/format.sh" --check

# The scripts in a tree that is no git checkout, with a file that breaks the
# layer order.
mkdir -p "$work/tree/scripts" "$work/tree/soundkey"
cp "$source_dir/scripts/check_layers.sh" "$source_dir/scripts/format.sh" "$work/tree/scripts/"
printf '#include "tools/x.h"\n' >"$work/tree/soundkey/a.cc"
export GIT_CEILING_DIRECTORIES=$work
expect_failure "check_layers outside a checkout" "cannot list the sources" \
  bash "$work/tree/scripts/check_layers.sh"
expect_failure "format --check outside a checkout" "cannot list the sources" \
  bash "$work/tree/scripts/format.sh" --check

if (( failures > 0 )); then
  echo "check_scripts_fail_loudly: $failures failure(s)" >&2
  exit 1
fi
echo "check_scripts_fail_loudly: the checks fail without their tools and outside a checkout"
