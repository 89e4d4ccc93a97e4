#!/usr/bin/env bash
# Emacs's own ispell and flyspell drive pelu-query -a as their spelling
# program, in batch: flyspell-buffer marks the misspelt words of a buffer,
# ispell-word offers Pelu's suggestions and puts in the one chosen.
#
#   emacs_ispell_test.sh PELU-QUERY
set -euo pipefail
query=$(realpath "$1")
command -v emacs >/dev/null || { echo "emacs_ispell_test: emacs is not installed (scripts/setup.sh --test)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat >"$home/test.el" <<'LISP'
(require 'ispell)
(require 'flyspell)
(setq ispell-program-name (getenv "PELU_QUERY"))
(defvar pelu-offered nil)
;; The choice a user makes in ispell's window: the first suggestion.
(advice-add 'ispell-command-loop :override
            (lambda (miss _guess word _start _end)
              (setq pelu-offered (cons word miss))
              (car miss)))
(with-temp-buffer
  (insert "This sentense has a mispelled word, and a fine one.\n")
  (text-mode)
  (flyspell-buffer)
  (let (flagged)
    (dolist (o (overlays-in (point-min) (point-max)))
      (when (flyspell-overlay-p o)
        (push (buffer-substring-no-properties (overlay-start o) (overlay-end o)) flagged)))
    (princ (format "flyspell: %S\n" (sort flagged #'string<))))
  (goto-char (point-min))
  (search-forward "sentense")
  (backward-char 3)
  (ispell-word)
  (princ (format "offered: %S\n" (seq-take pelu-offered 2)))
  (princ (format "buffer: %s" (buffer-string))))
LISP
out=$(PELU_QUERY=$query HOME=$home XDG_CONFIG_HOME=$home timeout 60 emacs -Q --batch -l "$home/test.el" 2>/dev/null)
expected='flyspell: ("mispelled" "sentense")
offered: ("sentense" "sentence")
buffer: This sentence has a mispelled word, and a fine one.'
if [[ $out != "$expected" ]]; then
  printf 'emacs_ispell_test: expected\n%s\ngot\n%s\n' "$expected" "$out" >&2
  exit 1
fi
echo "emacs_ispell_test: flyspell and ispell-word over pelu-query -a: ok"
