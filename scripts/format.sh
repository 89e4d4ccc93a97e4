#!/usr/bin/env bash
# Formats every C++ file of the repository with the repository's
# .clang-format.  With --check, changes nothing and fails, naming the files,
# when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cc' '*.h')
if [[ ${1:-} == --check ]]; then
  unformatted=()
  for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then unformatted+=("$file"); fi
  done
  if (( ${#unformatted[@]} > 0 )); then
    printf 'not formatted (scripts/format.sh formats them):\n' >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  exit 0
fi
clang-format -i "${files[@]}"
