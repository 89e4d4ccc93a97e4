#!/usr/bin/env bash
# The manual pages format without a warning and each states the program's
# --version and its exit status.
#   check_pages.sh PAGE...
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "check_pages: $page: $warnings" >&2
    status=1
  fi
  text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$page" 2>/dev/null | sed 's/.\x08//g')
  for part in "EXIT STATUS" "--version"; do
    if ! grep -qF -- "$part" <<<"$text"; then
      echo "check_pages: $page does not state $part" >&2
      status=1
    fi
  done
done
exit $status
