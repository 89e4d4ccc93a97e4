#!/usr/bin/env bash
# The bash completion (tools/completion/pelu.bash), run as bash runs it on a
# command line: commands, options, the files and directories they take and
# the built-in database's name; and every option that a tool's --help names
# is offered, so that a new option cannot be left out.
#   usage: check_completion.sh COMPLETION BUILD_DIR
set -uo pipefail
completion=$(realpath "$1") build=$(realpath "$2")
for f in /usr/share/bash-completion/bash_completion "$completion" "$build/tools/pelu-query" \
  "$build/tools/pelu-mkdict" "$build/tools/pelu-dictd" "$build/tools/pelu-lsp"; do
  [[ -e $f ]] || { echo "check_completion: $f is missing (scripts/setup.sh --test; build first)" >&2; exit 1; }
done
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"
compopt() { :; }  # only valid while readline completes
failures=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dicts/sub"
touch "$work/dicts/words.dat" "$work/dicts/list.txt"
cd "$work/dicts" || exit 1

# The replies for a command line, the cursor at its end, split into words
# as readline splits them (at blanks, and "=" and ":" as words of their own).
replies() {
  local line=$1
  local -a words=()
  local token
  read -ra tokens <<<"$line"
  for token in "${tokens[@]}"; do
    while [[ $token =~ ^([^=:]*)([=:])(.*)$ ]]; do
      [[ -n ${BASH_REMATCH[1]} ]] && words+=("${BASH_REMATCH[1]}")
      words+=("${BASH_REMATCH[2]}")
      token=${BASH_REMATCH[3]}
    done
    [[ -n $token ]] && words+=("$token")
  done
  [[ $line == *" " || $line =~ [=:]$ ]] && words+=("")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  local function
  function=$(complete -p "${words[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  "$function" "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# offers LINE WORD...: each WORD is among the replies.  offers_not likewise.
offers() {
  local line=$1 got w
  shift
  got=$(replies "$line")
  for w in "$@"; do
    if ! grep -qxF -- "$w" <<<"$got"; then
      echo "FAIL: '$line' does not offer '$w'; it offers: $(tr '\n' ' ' <<<"$got")" >&2
      failures=$((failures + 1))
    fi
  done
}
offers_not() {
  local line=$1 got w
  shift
  got=$(replies "$line")
  for w in "$@"; do
    if grep -qxF -- "$w" <<<"$got"; then
      echo "FAIL: '$line' offers '$w'" >&2
      failures=$((failures + 1))
    fi
  done
}

offers "pelu " B R T /CL --help --version
# (readline adds the slash of a directory, and replaces only what follows
# the colon)
offers "pelu c:" sub
offers_not "pelu c:" words.dat
offers "pelu-query " check key lookup respell scan suggest --help
offers "pelu-query lookup --" --data --json --all
offers_not "pelu-query lookup --" --whole-word --raw
offers "pelu-query scan --w" --whole-word
offers "pelu-query lookup --data " words.dat list.txt sub
offers_not "pelu-query lookup --data " check
offers "pelu-mkdict --wo" --wordnet --words
offers "pelu-mkdict --wordnet " sub
offers_not "pelu-mkdict --wordnet " words.dat
offers "pelu-mkdict --words 50:" words.dat
offers "pelu-mkdict -o " words.dat
offers "pelu-dictd --data " pelu=
offers "pelu-dictd --data pelu=" words.dat
offers "pelu-dictd --listen " 127.0.0.1:2628
offers "pelu-dictd --" --listen --data --max-clients --idle-timeout
offers "pelu-lsp --data " words.dat sub

# Every option of every --help.
options_of() { grep -oE '(^|[[ ])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
for command in $("$build/tools/pelu-query" --help | sed -n 's/^  pelu-query \([a-z]*\) .*/\1/p'); do
  # shellcheck disable=SC2046
  offers "pelu-query $command -" $("$build/tools/pelu-query" --help |
    sed -n "s/^  pelu-query $command \(.*\)/\1/p" | options_of)
done
# shellcheck disable=SC2046
offers "pelu-mkdict -" $("$build/tools/pelu-mkdict" --help | sed '/^$/q' | options_of)
# shellcheck disable=SC2046
offers "pelu-dictd -" $("$build/tools/pelu-dictd" --help | sed '/^$/q' | options_of)
# shellcheck disable=SC2046
offers "pelu-lsp -" $("$build/tools/pelu-lsp" --help | options_of)

if ((failures > 0)); then
  echo "check_completion: $failures failure(s)" >&2
  exit 1
fi
echo "check_completion: every case completes"
