#!/usr/bin/env bash
# The manual pages format without a warning and each states the program's
# --version, its exit status and its environment, and names every other
# page given in its SEE ALSO.
#   check_pages.sh PAGE...
set -euo pipefail
status=0
names=()
for page in "$@"; do names+=("$(basename "$page" .1)"); done
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "check_pages: $page: $warnings" >&2
    status=1
  fi
  text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$page" 2>/dev/null | sed 's/.\x08//g')
  for part in "EXIT STATUS" "ENVIRONMENT" "--version"; do
    if ! grep -qF -- "$part" <<<"$text"; then
      echo "check_pages: $page does not state $part" >&2
      status=1
    fi
  done
  see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$text")
  for name in "${names[@]}"; do
    [ "$name" = "$(basename "$page" .1)" ] && continue
    if ! grep -qF -- "$name(1)" <<<"$see_also"; then
      echo "check_pages: $page: SEE ALSO does not name $name(1)" >&2
      status=1
    fi
  done
done
exit $status
