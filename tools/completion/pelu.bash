# bash completion for pelu, pelu-query, pelu-mkdict, pelu-dictd and pelu-lsp: their
# commands, options, the files and directories options take, and the name
# of the built-in database.  Uses bash-completion's helpers; installed as
# share/bash-completion/completions/<program>, one copy per program.

# Completes the value of one of the options that take a file or a
# directory; returns 1 when prev is no such option.
_pelu_option_value() {
  case $1 in
    --data | --write-index | -o | --output | --dump | --add | --text | --frequency | \
      --accuracy-targets | --lexicon | --vocabulary | -p)
      _filedir
      ;;
    --wordnet)
      _filedir -d
      ;;
    --source | --entries | --three-slot | --max-read | --max-clients | --idle-timeout | -n)
      ;;  # a name or a number: nothing to offer
    *)
      return 1
      ;;
  esac
  return 0
}

_pelu() {
  local cur prev words cword
  _init_completion -n : || return
  # x:DIR and \DIR name the dictionary's directory.
  if [[ $cur == ?:* ]]; then
    local drive=${cur:0:2}
    cur=${cur:2}
    _filedir -d
    COMPREPLY=("${COMPREPLY[@]/#/$drive}")
    __ltrim_colon_completions "$drive$cur"
    compopt -o nospace
    return
  fi
  COMPREPLY=($(compgen -W 'B R T /CL --help --version c:' -- "$cur"))
  [[ ${COMPREPLY[*]} == c: ]] && compopt -o nospace
}
complete -F _pelu pelu

_pelu_query() {
  local cur prev words cword
  _init_completion || return
  local command=""
  local i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      check | define | key | lookup | respell | scan | spell | suggest | -a) command=${words[i]}; break ;;
    esac
  done
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W 'check define key lookup respell scan spell suggest -a --help --version' -- "$cur"))
    return
  fi
  _pelu_option_value "$prev" && return
  # spell checks files.
  if [[ $command == spell && $cur != -* ]]; then
    _filedir
    return
  fi
  [[ $cur == -* ]] || return
  local options
  case $command in
    -a) options='-d -p --lexicon -m -B' ;;
    spell) options='--json --code -n --lexicon --' ;;
    check) options='--data --json' ;;
    define) options='--data --json --' ;;
    key) options='--raw --json --' ;;
    lookup) options='--data --json --all --' ;;
    respell) options='--json --' ;;
    scan) options='--data --whole-word --json' ;;
    suggest) options='--data --json -n --write-index --' ;;
  esac
  COMPREPLY=($(compgen -W "$options" -- "$cur"))
}
complete -F _pelu_query pelu-query

_pelu_mkdict() {
  local cur prev words cword
  _init_completion -n : || return
  # --words LEVEL:PATH: the path after the level.
  if [[ $prev == --words && $cur == *:* ]]; then
    local level=${cur%%:*}:
    cur=${cur#*:}
    _filedir
    COMPREPLY=("${COMPREPLY[@]/#/$level}")
    __ltrim_colon_completions "$level$cur"
    return
  fi
  [[ $prev == --words ]] && return
  _pelu_option_value "$prev" && return
  COMPREPLY=($(compgen -W '-o --lexicon --wordnet --words --frequency --add --text --source
    --skip-bad --entries --three-slot --max-read --dump --verify --accuracy --accuracy-targets
    --quiet --vocabulary --help --version' -- "$cur"))
}
complete -F _pelu_mkdict pelu-mkdict

_pelu_dictd() {
  local cur prev words cword
  _init_completion -n := || return
  case $prev in
    --data)
      # NAME=FILE: the built-in database's name, then a file.
      if [[ $cur == *=* ]]; then
        local name=${cur%%=*}=
        cur=${cur#*=}
        _filedir
        # Only the part after "=" is replaced where "=" breaks words.
        [[ $COMP_WORDBREAKS == *=* ]] || COMPREPLY=("${COMPREPLY[@]/#/$name}")
      else
        COMPREPLY=($(compgen -W 'pelu=' -- "$cur"))
        compopt -o nospace
      fi
      return
      ;;
    --listen)
      COMPREPLY=($(compgen -W '127.0.0.1:2628 [::1]:2628 127.0.0.1:0' -- "$cur"))
      __ltrim_colon_completions "$cur"
      return
      ;;
  esac
  _pelu_option_value "$prev" && return
  COMPREPLY=($(compgen -W '--listen --data --max-clients --idle-timeout --help --version' -- "$cur"))
}
complete -F _pelu_dictd pelu-dictd

_pelu_lsp() {
  local cur prev words cword
  _init_completion || return
  _pelu_option_value "$prev" && return
  COMPREPLY=($(compgen -W '--data --stdio --help --version' -- "$cur"))
}
complete -F _pelu_lsp pelu-lsp
