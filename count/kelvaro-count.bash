# Bash completion for kelvaro-count: the options its --help lists (so that
# the completion knows every option the program does), a file after
# --calendar, and "today" for a date.
_kelvaro_count() {
  local current=${COMP_WORDS[COMP_CWORD]}
  if [[ ${COMP_WORDS[COMP_CWORD - 1]} == --calendar ]]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
  elif [[ $current == -* ]]; then
    # Each option line of --help: --name, and --name= where a value follows.
    local options
    options=$("${COMP_WORDS[0]}" --help 2>/dev/null |
      sed -nE 's/^ +(-[[:alpha:]], )?(--[a-z-]+)(=?).*/\2\3/p')
    mapfile -t COMPREPLY < <(compgen -W "$options --" -- "$current")
  else
    mapfile -t COMPREPLY < <(compgen -W 'today' -- "$current")
  fi
}
complete -F _kelvaro_count kelvaro-count
