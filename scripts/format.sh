#!/usr/bin/env bash
# Formats every C++ file of the repository with the repository's
# .clang-format.  With --check, changes nothing and fails, naming the files,
# when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
# A missing tool or an empty list of files is a failure, never a pass.
for tool in git clang-format; do
  command -v "$tool" >/dev/null || { echo "format: $tool is not installed (scripts/setup.sh --test)" >&2; exit 1; }
done
sources=$(git ls-files '*.cc' '*.h') || { echo "format: cannot list the sources (not a git checkout?)" >&2; exit 1; }
[[ -n $sources ]] || { echo "format: git lists no C++ files" >&2; exit 1; }
mapfile -t files <<<"$sources"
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
