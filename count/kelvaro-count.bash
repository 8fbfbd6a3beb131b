# Bash completion for kelvaro-count: its options, and "today" for a date.
_kelvaro_count() {
  local current=${COMP_WORDS[COMP_CWORD]}
  if [[ $current == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--both-ends --workdays --workdays=cn --ymd --weeks
      --json --add --help --version --' -- "$current")
  else
    mapfile -t COMPREPLY < <(compgen -W 'today' -- "$current")
  fi
}
complete -F _kelvaro_count kelvaro-count
