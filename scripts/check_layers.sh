#!/usr/bin/env bash
# Checks that no folder includes a header of a folder above it: the order is
# the one README.md's Layout section gives, from the bottom.  Tests,
# benchmarks, fuzz targets and test-only headers may also use testsupport/.
# Prints each include that breaks the order; exit status 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without git, or outside a checkout, there is no list of files to check:
# that is a failure, never a pass.
command -v git >/dev/null || { echo "check_layers: git is not installed (scripts/setup.sh --test)" >&2; exit 1; }
sources=$(git ls-files '*.cc' '*.h') || { echo "check_layers: cannot list the sources (not a git checkout?)" >&2; exit 1; }
[[ -n $sources ]] || { echo "check_layers: git lists no C++ files" >&2; exit 1; }
order=(soundkey dictfile lookup suggest scan lexicon spell lsp dictserver pc screen window resident term
       session testsupport start tools fuzz tests)
rank() {
  local i
  for i in "${!order[@]}"; do
    if [[ ${order[$i]} == "$1" ]]; then echo "$i"; return; fi
  done
  echo -1
}
status=0
while IFS= read -r file; do
  folder=${file%%/*}
  from=$(rank "$folder")
  if (( from < 0 )); then
    echo "$file: folder $folder is not in the order" >&2
    status=1
    continue
  fi
  testing=0
  [[ $file =~ _(test|bench|fuzz)\.cc$ || $file == */test_*.h || $folder == tests || $folder == fuzz ]] && testing=1
  while IFS= read -r header; do
    to_folder=${header%%/*}
    to=$(rank "$to_folder")
    (( to < 0 )) && continue  # a header of the build (generated) or not ours
    (( to <= from )) && continue
    [[ $to_folder == testsupport && $testing == 1 ]] && continue
    echo "$file includes $header, from a folder above it" >&2
    status=1
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done <<<"$sources"
exit $status
